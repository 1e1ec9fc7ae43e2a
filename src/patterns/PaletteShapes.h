// The catalogue of the 21 palette shapes and the stamping rule.
//
// Shapes are keyed by the Tag of the palette picture that shows them. Cells
// are (column offset, row offset) pairs from the top-left corner of the
// bounding box. The seven other Gosper guns are derived from the Tag 1 gun at
// compile time by mirroring and turning it, so only one gun is typed in.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/Drawing.h"

#include <array>
#include <span>
#include <vector>

namespace vetrolia {

struct CellOffset {
    int dc = 0;
    int dr = 0;
    friend bool operator==(const CellOffset &, const CellOffset &) = default;
};

// Text: the stamp writes "1" texts that the grid-text scan turns into live
// cells (and undo entries). Direct: the stamp sets the boards itself.
enum class StampMethod { Text, Direct };

struct PaletteShape {
    int tag = 0;
    int width = 0;
    int height = 0;
    std::span<const CellOffset> cells;
    StampMethod method = StampMethod::Text;
};

// All 21 entries, in ascending Tag order.
std::span<const PaletteShape> PaletteShapes();

// The entry of tag, or nullptr when no shape has that Tag.
const PaletteShape *findPaletteShape(int tag);

// The five keyboard stamps, keys 0 to 4: the shapes of Tags 7, 13, 14, 15 and 12.
inline constexpr int StampShapeCount = 5;
const PaletteShape &StampShape(int key);

// A shape turned and mirrored about its bounding box, as the user asked for
// the next placements; it keeps the Tag and the stamp method. It owns its
// cells, which shape() refers to: the shape lives as long as this object.
class OrientedShape {
public:
    OrientedShape(const PaletteShape &shape, Orientation orientation);
    OrientedShape(const OrientedShape &) = delete;
    OrientedShape &operator=(const OrientedShape &) = delete;

    const PaletteShape &shape() const { return shape_; }

private:
    std::vector<CellOffset> cells_;
    PaletteShape shape_;
};

// The board cells a stamp of shape with its top-left at (c0, r0) sets: every
// live cell that falls inside the visible board; the rest are left out.
// Preconditions: c0 >= 0, r0 >= 0.
std::vector<CellPosition> stampTargets(const PaletteShape &shape, int c0, int r0, BoardSize size);

// The cells a stamp by the shape's own method leaves live once the texts
// are read back (what a preview of it shows): every target of a text stamp;
// of a direct stamp, the targets save those showing "0", which the read-back
// makes dead again.
std::vector<CellPosition> stampedLiveCells(const PaletteShape &shape, CellPosition at, BoardSize size,
                                           const CellTexts &texts);

// Makes the stamp's target cells live in both boards.
void stampDirect(const PaletteShape &shape, int c0, int r0, BoardSize size, FOMATRIX &Matrix,
                 FOMATRIX &NewMatrix);

// A stamp by the shape's own method: "1" texts for the grid-text scan to
// read (Text), or live cells in both boards (Direct).
void stampShape(const PaletteShape &shape, CellPosition at, BoardSize size, CellTexts &texts, FOMATRIX &Matrix,
                FOMATRIX &NewMatrix);

} // namespace vetrolia
