// How the user edits the board from the window: whether clicks edit cells,
// what a click writes, the small shape a click stamps, the selected cell
// that stamps, drops and pastes start from, the palette picture in hand, and
// how placed shapes are turned and mirrored.
//
// Plain data with the program's long-standing names; the window owns it and
// hands it to the collaborators that edit (BoardEditor) or show (WindowLook)
// the board.
#pragma once

#include "core/Drawing.h"

#include <cstdint>

namespace vetrolia {

struct EditingState {
    // "cursor": click editing is on, so a selected cell turns live (key "e", the hand button).
    bool cur = false;
    // "last clicked element": the small shape 0..4 a click stamps; 5 (or more) stamps none.
    std::uint8_t utoljarabekattintottelem = 5;
    // "what was clicked on": the text code a click edit writes in the active display mode.
    std::int16_t MireKlikkelt = 0;
    // The selected cell: the anchor of stamps, drops and pastes. The grid owns
    // the selection; these follow it.
    std::int32_t SelectedCellCol = 0;
    std::int32_t SelectedCellRow = 0;
    // "image choice": the Tag of the palette picture last pressed or dragged over.
    std::uint8_t imagevalasztas = 0;
    // Turns (R) and mirrors (T) every stamp, drop and paste until changed
    // again; as placed at start-up.
    Orientation placementOrientation;
};

} // namespace vetrolia
