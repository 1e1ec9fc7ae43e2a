// The colours a first start shows, as plain numbers: the window's dialogs
// turn them into Qt colours, and the pictures of the board, drawn without
// Qt, take them as they are.
#pragma once

#include <array>
#include <cstdint>

namespace vetrolia {

// The seven colours (ARGB) before any settings are read: entries 0 to 5 the
// cells of colour mode, entry 6 the board's text.
inline constexpr std::array<std::uint32_t, 7> DefaultCellColours = {
    0xFF3AD9FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF6347, 0xFF00FFFF};

// The plain look's board and grid lines (RGB).
inline constexpr std::uint32_t PlainBoardRgb = 0x161718;
inline constexpr std::uint32_t PlainBoardLineRgb = 0x303236;

} // namespace vetrolia
