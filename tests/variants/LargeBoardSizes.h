#pragma once
// The sizes of a test build: the game's three and a fourth, 25 x 25, whose texts no
// built-in section has (a test's language file names them).

namespace kalv {
inline constexpr SizeVariant Sizes[] = {
    GameSizes[0],
    GameSizes[1],
    GameSizes[2],
    {25, 100, 12, {section::Settings, "024"}, {section::Settings, "025"}, {section::Settings, "026"}, "gigant"},
};
}  // namespace kalv
