// The nine visual styles ("style books") the settings dialog offers.
//
// Each style but "NONE" is a Qt style sheet of ours, kept in the program's
// resources and drawn over the Fusion style; "NONE" sets no sheet, so a window
// given it shows the plain platform look. A window is given a style by
// setting its style sheet, which its child widgets (menus, dialogs made with
// it as parent, message boxes) inherit.
#pragma once

#include <QString>

#include <array>

class QWidget;

struct StyleBook {
    const char *listText;  // the text of the settings dialog's list
    const char *styleName; // the style's own name
};

inline constexpr std::array<StyleBook, 9> StyleBooks = {{
    {"Air", "Air"},
    {"Amatkits", "Amakrits"},
    {"Aqua Graphite ", "AquaGraphite"},
    {"Blend", "Blend"},
    {"Dark", "Dark"},
    {"GoldenGraphite", "GoldenGraphite"},
    {"Light", "Light"},
    {"RubiGraphite", "RubyGraphite"},
    {"None", "NONE"},
}};

// The number standing for "no style at all" (not even "NONE").
inline constexpr int NoStyleBook = -1;

constexpr bool isStyleBook(int number) { return number >= 0 && number < static_cast<int>(StyleBooks.size()); }

// The style sheet of a style book; empty for "NONE" and for any number
// outside 0..8.
QString styleSheetOf(int number);

// Gives the window the style book of that number; a number outside 0..8
// removes any style.
void applyStyleBook(QWidget &window, int number);
