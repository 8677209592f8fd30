#include "records/ScoreCode.h"

#include <array>

namespace kalv {

namespace {

// The long codes all start with 5, and so do the blank and the full stop; short codes use
// the nine other digits, nine characters to a group.
constexpr std::array<ScoreCodeEntry, 36> Table{{
    {u'A', 1, "579", '1'},
    {u'B', 2, "574", '3'},
    {u'C', 2, "569", '1'},
    {u'D', 2, "592", '7'},
    {u'E', 1, "575", '0'},
    {u'F', 2, "528", '4'},
    {u'G', 2, "599", '8'},
    {u'H', 2, "568", '6'},
    {u'I', 1, "588", '4'},
    {u'J', 2, "581", '0'},
    {u'K', 2, "547", '2'},
    {u'L', 2, "561", '9'},
    {u'M', 3, "545", '7'},
    {u'N', 1, "515", '9'},
    {u'O', 1, "538", '8'},
    {u'P', 3, "541", '3'},
    {u'Q', 3, "521", '6'},
    {u'R', 1, "582", '7'},
    {u'S', 1, "514", '3'},
    {u'T', 3, "540", '9'},
    {u'U', 1, "518", '6'},
    {u'V', 3, "560", '8'},
    {u'W', 3, "532", '1'},
    {u'X', 3, "584", '0'},
    {u'Y', 1, "585", '2'},
    {u'Z', 3, "578", '2'},
    {u'0', 3, "580", '4'},
    {u'1', 4, "570", '9'},
    {u'2', 4, "531", '6'},
    {u'3', 4, "542", '3'},
    {u'4', 4, "564", '4'},
    {u'5', 4, "594", '1'},
    {u'6', 4, "537", '2'},
    {u'7', 4, "519", '8'},
    {u'8', 4, "544", '0'},
    {u'9', 4, "571", '7'},
}};

const ScoreCodeEntry* Find(QChar c) {
  for (const ScoreCodeEntry& entry : Table) {
    if (c.unicode() == entry.Character) return &entry;
  }
  return nullptr;
}

// Only "a" to "z" change: every other letter's capital lies outside the table anyway, as
// it did with the Windows code page's upper-casing. The player's locale must not matter:
// under Turkish rules "i" becomes a dotted capital that the table does not hold.
QChar AsciiUpper(QChar c) {
  return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

}  // namespace

std::span<const ScoreCodeEntry> ScoreCodeTable() { return Table; }

QString EncodeScoreText(const QString& text) {
  QString out;
  int group = 0;
  for (const QChar original : text) {
    const QChar c = AsciiUpper(original);
    if (const ScoreCodeEntry* entry = Find(c)) {
      if (entry->Group == group) {
        out += QLatin1Char(entry->Short);
      } else {
        out += QLatin1String(entry->Long);
        group = entry->Group;
      }
    } else if (c == QLatin1Char(' ')) {
      out += QLatin1String(BlankCode);
    } else if (c == QLatin1Char('.')) {
      out += QLatin1String(FullStopCode);
    }
  }
  return out;
}

}  // namespace kalv
