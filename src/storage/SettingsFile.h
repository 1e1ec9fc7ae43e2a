// The settings file "beallit.ini": one section "MainForm" with 20 keys.
//
// Reading is a pure function from the file's text, the values the window
// holds when it reads, and the screen size, to the settings that take effect;
// the window applies the result. Keys match without regard to case or to
// blanks around them. Integers are decimal or hexadecimal ("$" or "0x");
// a value that is not a number counts as missing. Every section named
// MainForm counts, and the last copy of a key in them is the one read.
//
// The file is the user's as much as ours, so writing edits it line by line
// instead of re-serialising it: every byte stays as it was except the values
// of our keys, every copy of which gets the new value in place. Keys the file
// lacks go right after the last key of its last MainForm section, ahead of
// any comment that follows and probably belongs to the next section; a file
// without the section gets it at the end. Lines that are not INI at all (no
// "=", a "[" without its "]") are kept as opaque text, and new lines take the
// line end the file already uses. Writing what the last write produced gives
// the same bytes, so the file does not drift from one exit to the next.
#pragma once

#include "core/Language.h"
#include "core/Rule.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vetrolia {

inline constexpr int ColourCount = 7;
inline constexpr int StyleCount = 9;

// Every value the settings file holds, as the window's fields hold them.
struct Settings {
    int Style = 0;              // Stylebookszama, 0..8
    int Mit = 0;                // PresetMarker
    int Top = 0;
    int Left = 0;
    int Width = 0;              // client width of the main window
    int Height = 0;             // client height of the main window
    int ColCount = 180;
    int RowCount = 100;
    int RowHeight = 0;
    int CoWidth = 0;
    int Speed = 0;              // Timer1Speed, in milliseconds
    bool InverseCheckBox = false;
    int ActionProgramStart = 0; // 0 colour, 1 digits, 2 chess, 3 emoji
    std::array<std::string, ColourCount> ColorString{};
    std::array<std::uint32_t, ColourCount> LColorMainForm{};

    friend bool operator==(const Settings &, const Settings &) = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct SettingsReadResult {
    Settings settings;
    bool styleApplied = true; // false: the stored style was out of range, use no style at all
    int coloursRead = 0;      // colours 0..coloursRead-1 came from the file
};

// The effective settings after reading fileText over the values held at start-up.
SettingsReadResult readSettings(std::string_view fileText, const Settings &atStart, ScreenSize screen);

// The text to store: existingText (empty when there is no file) with the 20
// keys set from values. ColorString is ignored: the colours are written from
// LColorMainForm. Any bytes are accepted; see settingsTextIsKeepable.
std::string writeSettings(std::string_view existingText, const Settings &values);

// Our own settings beyond the window's 20 keys, in a section "[Vetrolia]" of
// their own that the writer edits like the MainForm section (values in place,
// keys added), leaving that section untouched. A missing key is added only
// when its value differs from its default, so a file without the section
// gets one only then.
struct ExtraSettings {
    bool populationWindowOpen = false; // "NepessegAblak": the population graph was open at exit
    bool stopOnRepeat = false;         // "MegallasIsmetlodeskor": the simulation stops when the board repeats
    LifeRule rule = ConwaysLife;       // "Szabaly": B/S notation; one that does not read keeps Conway's
    bool wrapAround = false;           // "Korbeero": the board's edges meet
    Language language = Language::Hungarian; // "Nyelv": "en" English; any other value Hungarian

    friend bool operator==(const ExtraSettings &, const ExtraSettings &) = default;
};

ExtraSettings readExtraSettings(std::string_view fileText);
std::string writeExtraSettings(std::string_view existingText, const ExtraSettings &values);

// False for a text the editor cannot extend byte for byte: one holding a NUL
// or starting with a UTF-16 byte-order mark, which is not 8-bit text and would
// be corrupted by the 8-bit lines added to it. Such a file is best left alone.
bool settingsTextIsKeepable(std::string_view fileText);

// Colour text to ARGB: upper-cased, one final "H" dropped, hexadecimal digits
// accumulated modulo 2^32; any other character gives 0. Precondition: non-empty.
std::uint32_t HexToColor(std::string_view text);

// ARGB to colour text: upper-case hexadecimal, at least 5 digits.
std::string colorText(std::uint32_t argb);

// Parses a settings integer: optional sign, then decimal, "$hex" or "0xhex",
// blanks around it allowed. Hexadecimal takes up to 32 bits as they stand, so
// "$FFFFFFFF" is -1. False, leaving value as it was, when the text is not such
// a number or does not fit 32 bits.
bool parseSettingsInteger(std::string_view text, int &value);

} // namespace vetrolia
