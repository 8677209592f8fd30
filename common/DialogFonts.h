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

// The same face without the faces the system would fall back on for a character it lacks:
// loading it then costs no search of fontconfig's fallback list. Only for texts it shows in
// full (ShowsAll).
QFont WithoutFallbacks(QFont font);
bool ShowsAll(const QFont& font, const QString& text);

}  // namespace kalv
