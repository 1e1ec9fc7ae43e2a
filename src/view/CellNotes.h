// Notes drawn over the board's cells for learning the rules: each cell's
// count of live neighbours, small in its top-left corner, and marks on the
// cells the next generation changes (a frame on a cell about to be born, a
// cross on one about to die). They change no cell and no text.
//
// Both must stay legible over every style's board and every display mode's
// fills and symbols: the digits are light with a dark rim, the marks bright
// strokes over a dark underlay. The digits are drawn once per size into
// pixmaps and blitted, as the grid's own texts are: text layout for every
// cell of a full board would cost a frame's time.
#pragma once

#include "core/Board.h"
#include "core/NeighbourCounts.h"

#include <QColor>
#include <QPixmap>

#include <array>
#include <functional>

class QPainter;
class QRect;

namespace vetrolia {

// What the notes show; a null pointer shows nothing of that kind. The data
// belongs to whoever hands it over and must live until the paint ends.
struct CellNotes {
    // A dead cell with no live neighbour shows nothing: on a board mostly
    // empty the counts that matter stand out.
    const NeighbourCounts *counts = nullptr;
    const FOMATRIX *counted = nullptr; // the board the counts are of
    // The cells where the two differ are marked.
    const FOMATRIX *now = nullptr;
    const FOMATRIX *next = nullptr;
};

// Asked for the notes at each paint, so they always show the board painted.
using CellNotesSource = std::function<CellNotes()>;

// Counts need cells at least this large (in both directions) to be read.
inline constexpr int MinCountCellSize = 10;

inline const QColor BornMarkColor{0x3d, 0xf5, 0x6b};
inline const QColor DyingMarkColor{0xff, 0x45, 0x45};

class CellNotesPainter {
public:
    // Paints the notes of one cell into its rectangle (grid line included).
    void paint(QPainter &painter, const CellNotes &notes, int column, int row, const QRect &cell,
               qreal devicePixelRatio);

private:
    const QPixmap &digit(int count, int cellSize, qreal devicePixelRatio);

    // 0..8, then the sign of a cell the variant never changes.
    std::array<QPixmap, 10> digits_;
    int digitCellSize_ = 0;
    qreal digitRatio_ = 0;
};

} // namespace vetrolia
