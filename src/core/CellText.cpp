#include "core/CellText.h"

namespace vetrolia {
namespace {

constexpr std::array<std::string_view, ChessSymbolCount> ChessUtf8 = {
    "\u2654", "\u2655", "\u2656", "\u2657", "\u2658", "\u2659",
    "\u265A", "\u265B", "\u265C", "\u265D", "\u265E", "\u265F"};

constexpr std::array<std::string_view, SmileSymbolCount> SmileUtf8 = {
    "\u263A",     "\U0001F600", "\U0001F601", "\U0001F602", "\U0001F603",
    "\U0001F604", "\U0001F605", "\U0001F609", "\U0001F60A", "\U0001F60B",
    "\U0001F60D", "\U0001F60E", "\U0001F60F", "\U0001F610", "\U0001F621"};

} // namespace

std::u16string_view cellTextUtf16(CellCode code)
{
    if (code == ZeroText)
        return u"0";
    if (code == OneText)
        return u"1";
    if (isChessText(code))
        return ChessSymbols[code - FirstChessText];
    if (isSmileText(code))
        return SmileSymbols[code - FirstSmileText];
    return {};
}

std::string_view cellTextUtf8(CellCode code)
{
    if (code == ZeroText)
        return "0";
    if (code == OneText)
        return "1";
    if (isChessText(code))
        return ChessUtf8[code - FirstChessText];
    if (isSmileText(code))
        return SmileUtf8[code - FirstSmileText];
    return {};
}

void Cellatorles(CellTexts &texts, BoardSize size)
{
    for (int c = 0; c < size.cols; ++c)
        for (int r = 0; r < size.rows; ++r)
            texts.set(c, r, EmptyText);
}

} // namespace vetrolia
