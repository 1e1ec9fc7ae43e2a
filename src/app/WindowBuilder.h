// Builds the main window's widgets and connects them to its handlers.
//
// From the top: the toolbar, the top palette, the menu bar; then the board
// between the left and right palettes; the status bar at the bottom. The
// bottom palette is not part of the layout: it lies over the bottom strip of
// the board, and the palette frame keeps it above the status bar.
#pragma once

namespace vetrolia {

class TMainForm;

void buildMainWindow(TMainForm &form);

} // namespace vetrolia
