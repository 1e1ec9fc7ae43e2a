// Pre-drawn glyphs for the grid's cell texts.
//
// Drawing colour emoji with QPainter::drawText costs seconds per full grid,
// and even plain glyphs go through text layout on every call. The grid shows
// at most 29 different texts at one size and colour at a time, so each is
// drawn once into a transparent pixmap the size of its text line (advance x
// line height) and blitted from then on; centring the pixmap in a cell
// centres the text as QPainter::drawText with Qt::AlignCenter would.
//
// A glyph is keyed by (code, pixel size, colour, device pixel ratio). The
// cache holds one style at a time: asking for another size, colour or ratio
// drops every glyph, which bounds it at 29 pixmaps. The grid changes style
// only when the cell size or the text colour changes.
#pragma once

#include "core/CellText.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

#include <array>

namespace vetrolia {

class GlyphCache {
public:
    // The pixmap of `code` drawn at pixelSize (>= 1) pixels in `color` for a
    // device of the given pixel ratio; a null pixmap for EmptyText and codes
    // outside the set. The reference stays valid until the style changes.
    const QPixmap &glyph(vetrolia::CellCode code, int pixelSize, const QColor &color,
                         qreal devicePixelRatio);

    // Glyphs currently held.
    int size() const;

    // Digits and chess pieces come from DejaVu Sans; emoji must name Noto
    // Color Emoji through setFamilies, or Qt falls back to a monochrome font.
    static QFont fontFor(vetrolia::CellCode code, int pixelSize);

private:
    static QPixmap draw(vetrolia::CellCode code, int pixelSize, const QColor &color,
                        qreal devicePixelRatio);

    int pixelSize_ = 0;
    QRgb color_ = 0;
    qreal devicePixelRatio_ = 0;
    std::array<QPixmap, vetrolia::CellCodeCount> glyphs_;
    const QPixmap none_;
};

} // namespace vetrolia
