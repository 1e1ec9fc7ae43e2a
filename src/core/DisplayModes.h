// The four display modes.
//
// A mode is one `DisplayMode` value; the table below gives, for each, the
// flag the generation step and the grid read, the number the settings file
// stores ("ActionProgramStart") and the text a click-edited cell gets. The
// flags (`DisplayModes`) are kept in step with the mode by `setDisplayMode`:
// the mode commands keep exactly one flag set, although the generation step
// would honour several at once, in a fixed order.
#pragma once

#include <array>
#include <optional>

namespace vetrolia {

struct DisplayModes {
    bool ColorMode = false;
    bool BinMode = false;
    bool ChessMode = false;
    bool SmileMode = false;

    bool writesTexts() const { return BinMode || ChessMode || SmileMode; }
    friend bool operator==(const DisplayModes &, const DisplayModes &) = default;
};

// Clears every display-mode flag.
inline void MindenClick_False(DisplayModes &modes) { modes = DisplayModes{}; }

enum class DisplayMode { Colors, Digits, Chess, Emoji };

struct DisplayModeInfo {
    DisplayMode mode;
    bool DisplayModes::*flag;
    int settingsNumber; // "ActionProgramStart" in the settings file
    int clickText;      // the window's MireKlikkelt while the mode is active
};

inline constexpr std::array<DisplayModeInfo, 4> DisplayModeTable = {{
    {DisplayMode::Colors, &DisplayModes::ColorMode, 0, 0},
    {DisplayMode::Digits, &DisplayModes::BinMode, 1, 0},
    {DisplayMode::Chess, &DisplayModes::ChessMode, 2, 3},
    {DisplayMode::Emoji, &DisplayModes::SmileMode, 3, 2},
}};

const DisplayModeInfo &displayModeInfo(DisplayMode mode);

// The mode whose flag is set (the first in table order), if any.
std::optional<DisplayMode> activeDisplayMode(const DisplayModes &modes);

// The mode stored under a settings number; nullopt for any other number.
std::optional<DisplayMode> displayModeFromSettings(int number);

// Exactly the mode's flag set.
void setDisplayMode(DisplayModes &modes, DisplayMode mode);

} // namespace vetrolia
