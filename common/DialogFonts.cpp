#include "common/DialogFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>
#include <QStringList>

namespace kalv {

namespace {

// The installed families, in lower case and without a foundry ("Family [Foundry]"), read
// once: the font database does not change while the game runs.
const QSet<QString>& InstalledFamilies() {
  static const QSet<QString> installed = [] {
    QSet<QString> names;
    for (const QString& family : QFontDatabase::families()) {
      const qsizetype foundry = family.indexOf(QLatin1String(" ["));
      names.insert((foundry < 0 ? family : family.left(foundry)).toLower());
    }
    return names;
  }();
  return installed;
}

// Qt tries each family of a font in turn and pays a fontconfig search for every one that
// is missing, every time a font is first drawn; the families that are not installed pick
// nothing, so they are left out. With none of them installed the list stays whole, and Qt
// chooses as it would.
QStringList InstalledOnly(const QStringList& families) {
  QStringList installed;
  for (const QString& family : families) {
    if (InstalledFamilies().contains(family.toLower())) installed.append(family);
  }
  return installed.isEmpty() ? families : installed;
}

}  // namespace

QFont DesignFont(const QString& family, int points, bool bold) {
  QFont font;
  // The windows were laid out for the narrow Windows faces. Of the free ones, Liberation
  // Sans Narrow keeps every text inside its control in every shipped language; the
  // condensed and plain faces serve where it is missing.
  font.setFamilies(InstalledOnly({family, QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans Narrow"),
                                  QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Noto Sans")}));
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

QFont DialogFont() { return DesignFont(QStringLiteral("MS Sans Serif"), 8); }

QFont WithoutFallbacks(QFont font) {
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
  return font;
}

bool ShowsAll(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  for (const char32_t c : text.toUcs4()) {
    if (!metrics.inFontUcs4(c)) return false;
  }
  return true;
}

}  // namespace kalv
