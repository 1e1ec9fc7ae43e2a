// Patterns in the community's formats from the window: paste from and copy
// to the clipboard, and export to an RLE or .cells file.
//
// Opening, reloading and dropping a pattern file go the way of board files
// (FileCommands), through the loader shared with the command-line tool.
// A pasted pattern is stamped like a palette shape: its cells turn live
// through "1" texts that the text scan reads into the boards, so they are
// recorded for undo and the display mode's texts follow.
#pragma once

#include <QString>

namespace vetrolia {

class TMainForm;

// Stamps the clipboard's pattern (RLE, .cells or rows of 0/1) with its
// top-left at the selected cell, or centred when no cell is selected. The
// clipboard is held to the pattern files' limit and its bytes are decoded
// strictly (UTF-16 after its byte-order mark, else UTF-8); anything else is
// refused with what really happened: nothing to paste, no text, an owner
// that did not hand it over, too many bytes, or where the bytes are invalid.
void pastePattern(TMainForm &window);

// The visible board's live cells as RLE.
QString copiedPattern(const TMainForm &window);

// Asks for a name and writes the visible board as RLE or .cells: a known
// ending of the name decides, else the chosen entry of the dialog, whose
// ending a name typed without one gets.
void exportPattern(TMainForm &window);

// Says in the status bar how many live cells of a pattern did not fit.
void reportClipped(TMainForm &window, long long clipped);

} // namespace vetrolia
