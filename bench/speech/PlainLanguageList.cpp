// The settings dialog's three language rows in a bare Qt list (BENCH_SPEECH_VIEW=list) or a
// bare three-column tree with check boxes (=tree), for bench/speech-latency.sh to weigh the
// game's list against what Qt's own views cost a screen reader.

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* rows[][3] = {{"Deutsch", "deutsch.lng", "1.1.09"},
                           {"English", "english.lng", "1.1.09"},
                           {"Polski", "polski.lng", "1.1.09"}};
  std::unique_ptr<QWidget> view;
  if (qgetenv("BENCH_SPEECH_VIEW") == "tree") {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels({"Language", "File", "Version"});
    for (const auto& row : rows) {
      auto* item = new QTreeWidgetItem(tree.get(), {row[0], row[1], row[2]});
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
    tree->setCurrentItem(tree->topLevelItem(1));
    view = std::move(tree);
  } else {
    auto list = std::make_unique<QListWidget>();
    for (const auto& row : rows) list->addItem(row[0]);
    list->setCurrentRow(1);
    view = std::move(list);
  }
  view->setWindowTitle("Baseline");
  view->show();
  return QApplication::exec();
}
