#pragma once
// The sizes of a test build: the game's three and a fourth, 25 x 25, whose texts no
// built-in section has (a test's language file names them).

namespace kalv {
inline constexpr SizeVariant Sizes[] = {
    {10, 15, 3, {section::Settings, "005"}, {section::Settings, "006"}, {section::Settings, "007"}, "podstawowy"},
    {15, 35, 6, {section::Settings, "008"}, {section::Settings, "009"}, {section::Settings, "010"},
     "sredniozaawansowany"},
    {20, 65, 9, {section::Settings, "011"}, {section::Settings, "012"}, {section::Settings, "013"}, "ekspert"},
    {25, 100, 12, {section::Settings, "024"}, {section::Settings, "025"}, {section::Settings, "026"}, "gigant"},
};
}  // namespace kalv
