// The nine visual styles ("style books") the settings dialog offers.
//
// Each style but "NONE" is a Qt style sheet of ours, made at build time from
// the template all styles share (styles/style.qss.in) and the style's token
// file, kept in the program's resources and drawn over the Fusion style;
// "NONE" sets no sheet, so a window given it shows the plain platform look.
// A window is given a style by setting its style sheet, which its child
// widgets (menus, dialogs made with it as parent, message boxes) inherit.
//
// Fonts set in code do not last through changes of sheet on their own. Under
// a sheet Qt stops handing a parent's font down to its children (only the
// sheets' own font rules reach them), and each later change or removal of the
// sheet gives every widget back the font it had before, resolved against the
// application's font rather than its parent's: a child whose font only came
// from its parent falls back to the application's size. A font kept with
// keepFont is therefore set on each descendant itself, and applyStyleBook
// sets it again after every change, so a window looks the same after any
// series of changes as when it started in its last style.
#pragma once

#include "core/Colours.h"

#include <QColor>
#include <QString>

#include <array>

class QFont;
class QWidget;

namespace vetrolia {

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

// The plain look (no sheet) borrows from the styles what keeps it legible:
// the Dark style's board, on which every default cell and text colour shows
// (white cells vanish on a white board), and the light styles' dark strip
// under the generation counter's spring green and yellow.
inline constexpr QColor PlainBoardColour{(PlainBoardRgb >> 16) & 0xFF, (PlainBoardRgb >> 8) & 0xFF, PlainBoardRgb & 0xFF};
inline constexpr QColor PlainBoardLineColour{(PlainBoardLineRgb >> 16) & 0xFF, (PlainBoardLineRgb >> 8) & 0xFF,
                                             PlainBoardLineRgb & 0xFF};
inline constexpr QColor PlainCounterStripColour{0x2B, 0x2D, 0x30};

// The number standing for "no style at all" (not even "NONE").
inline constexpr int NoStyleBook = -1;

constexpr bool isStyleBook(int number) { return number >= 0 && number < static_cast<int>(StyleBooks.size()); }

// The style sheet of a style book; empty for "NONE" and for any number
// outside 0..8.
QString styleSheetOf(int number);

// Gives the window the style book of that number; a number outside 0..8
// removes any style. The fonts kept below the window are set again.
void applyStyleBook(QWidget &window, int number);

// Sets the attributes given in font (those it resolves, such as its size) on
// the widget and all its descendants, now and after each applyStyleBook on a
// window holding it. Descendants keep their other attributes.
void keepFont(QWidget &widget, const QFont &font);

} // namespace vetrolia
