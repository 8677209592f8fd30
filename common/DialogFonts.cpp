#include "common/DialogFonts.h"

#include <QStringList>

namespace kalv {

QFont DesignFont(const QString& family, int points, bool bold) {
  QFont font;
  // The windows were laid out for the narrow Windows faces. Of the free ones, Liberation
  // Sans Narrow keeps every text inside its control in every shipped language; the
  // condensed and plain faces serve where it is missing.
  font.setFamilies({family, QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans Narrow"),
                    QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Noto Sans")});
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

QFont DialogFont() { return DesignFont(QStringLiteral("MS Sans Serif"), 8); }

}  // namespace kalv
