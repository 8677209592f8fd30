#pragma once
// The dialogs were laid out for the narrow Windows interface fonts. Where those are
// missing, a condensed face keeps the texts inside the fixed layouts.

#include <QFont>
#include <QString>

namespace kalv {

// The named family when the system has it, otherwise the closest narrow face there is.
QFont DesignFont(const QString& family, int points, bool bold = false);

// "MS Sans Serif", 8 point: the dialogs' own font.
QFont DialogFont();

}  // namespace kalv
