// Where the 21 palette pictures stand: one row per picture with its object
// name, Tag, panel and place inside the panel.
//
// The main window builds its palette from this table rather than placing
// pictures one by one, so the palette has a single description that tests
// can check against the catalogue. Places are the pictures' starting
// positions; the window layout moves some of them when the window resizes.
#pragma once

#include <QRect>

#include <span>

class QWidget;

namespace vetrolia {

class PalettePicture;

struct PaletteItem {
    const char *objectName;
    int tag;
    // Object name of the panel holding the picture: "BalPanel", "JobbPanel",
    // "FelsoPanel" or "AlsoPanel".
    const char *panel;
    // Position and size inside the panel, in logical pixels.
    QRect geometry;
};

// The 21 rows, panel by panel, in the panels' design order.
std::span<const PaletteItem> paletteLayout();

// A picture of item's shape, named and placed as item says, as a child of
// panel. Precondition: item.tag has a catalogue entry (every row of
// paletteLayout() has one).
PalettePicture *createPalettePicture(const PaletteItem &item, QWidget *panel);

} // namespace vetrolia
