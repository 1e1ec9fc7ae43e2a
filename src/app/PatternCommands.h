// Patterns in the community's formats from the window: paste from and copy
// to the clipboard, and export to an RLE or .cells file.
//
// Opening, reloading and dropping a pattern file go the way of board files
// (FileCommands), through the loader shared with the command-line tool.
// A pasted pattern is stamped like a palette shape: its cells turn live
// through "1" texts that the text scan reads into the boards, so they are
// recorded for undo and the display mode's texts follow.
#pragma once

#include "core/Board.h"
#include "core/Drawing.h"
#include "core/Rule.h"

#include <QString>

#include <optional>

class QStatusBar;
class QWidget;

namespace vetrolia {

class BoardState;
class Desktop;

// Writes "1" into the cells of the clipboard's pattern (RLE, .cells or rows
// of 0/1), turned and mirrored as orientation says, with its top-left at the
// given cell, or centred on the board without one; the window then reads
// the texts back as after a stamp.
// Returns the pattern's live cells that did not fit. The clipboard is held
// to the pattern files' limit and its bytes are decoded strictly (UTF-16
// after its byte-order mark, else UTF-8); anything else is refused, through
// the desktop, with what really happened: nothing to paste, no text, an
// owner that did not hand it over, too many bytes, or where the bytes are
// invalid. Nothing is returned then.
std::optional<long long> pastePattern(BoardState &board, std::optional<CellPosition> at, Orientation orientation,
                                      Desktop &desktop, QWidget *window);

// The visible board's live cells as RLE, with the rule and, on the torus, its size.
QString copiedPattern(const BoardState &board, const LifeRule &rule, bool torus);

// Asks for a name and writes the visible board as RLE or .cells: a known
// ending of the name decides, else the chosen entry of the dialog, whose
// ending a name typed without one gets.
// RLE takes the rule and the torus as a copy does.
void exportPattern(const BoardState &board, const LifeRule &rule, bool torus, Desktop &desktop, QWidget *window);

// Says in the status bar how many live cells of a pattern did not fit.
void reportClipped(QStatusBar &statusBar, long long clipped);

} // namespace vetrolia
