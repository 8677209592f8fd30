#include "common/DialogFonts.h"

#include <QStringList>

namespace kalv {

QFont DesignFont(const QString& family, int points, bool bold) {
  QFont font;
  font.setFamilies({family, QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Noto Sans")});
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

QFont DialogFont() { return DesignFont(QStringLiteral("MS Sans Serif"), 8); }

}  // namespace kalv
