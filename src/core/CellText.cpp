/*
 * Maps one-byte cell codes to UTF-16 text by range and empties the visible texts of a grid.
 */
#include "core/CellText.h"

namespace vetrolia {

std::u16string_view cellTextUtf16(CellCode code)
{
    if (code == ZeroText)
        return u"0";
    if (code == OneText)
        return u"1";
    // With FirstChessText at 3, code 5 gives index 2, the white rook.
    if (isChessText(code))
        return ChessSymbols[code - FirstChessText];
    if (isSmileText(code))
        return SmileSymbols[code - FirstSmileText];
    return {};
}

void Cellatorles(CellTexts &texts, BoardSize size)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r)
            texts.set(c, r, EmptyText);
}

} // namespace vetrolia
