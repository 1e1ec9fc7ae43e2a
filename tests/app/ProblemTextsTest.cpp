// The window's Hungarian words for the readers' refusals and the system's
// error numbers.
#include "app/ProblemTexts.h"

#include <gtest/gtest.h>

#include <QString>

#include <cerrno>
#include <climits>
#include <cstring>

using namespace vetrolia;

namespace {

Refusal refusal(RefusalReason reason, long long line, char character = 0, std::string text = {}, long long number = 0)
{
    // rleByCommentMark is not set here and keeps its default; a case that needs it wraps the
    // result in byCommentMark().
    Refusal r;
    r.reason = reason;
    r.line = line;
    r.character = character;
    r.text = std::move(text);
    r.number = number;
    return r;
}

// A refusal of a text that was RLE only by its "#" first line.
Refusal byCommentMark(Refusal r)
{
    // Works on its own copy, so it can wrap a refusal() call inside the list of cases; reason,
    // line and text pass through unchanged.
    r.rleByCommentMark = true;
    return r;
}

// Starts with a space because the cases append it straight after the finished message, with no
// separator of their own.
const std::string TakenForRle = " (RLE-ként olvasva, mert az első sora \"#\" jellel, az RLE megjegyzésjelével "
                                "kezdődik; a .cells megjegyzések \"!\" jellel kezdődnek)";

// One row of the table: the refusal and the whole message expected for it. The name becomes part
// of the test's name, so it must be unique in the list and hold only letters, digits and
// underscores.
struct WordingCase {
    const char *name;
    Refusal refusal;
    std::string text;
};

class RefusalWording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(RefusalWording, NamesTheLineAndTheReasonInHungarian)
{
    // Compares the whole message as UTF-8 bytes, line number, quotes and brackets included, so any
    // change of wording has to be made in the table too.
    EXPECT_EQ(refusalText(GetParam().refusal).toStdString(), GetParam().text);
}

using R = RefusalReason;

// The list is written by hand: a new reason is tested only once it has a row here. Limits travel
// in the number and reach the text as digits, so INT_MAX shows as 2147483647. PatternSizeTooLarge
// uses both fields: the refused size, 2147483648, is one above that limit and travels as text.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusalWording,
    ::testing::Values(
        WordingCase{"EmptyText", refusal(R::EmptyText, 1), "1. sor: a szöveg üres, nincs benne minta"},
        WordingCase{"UnexpectedCharacter", refusal(R::UnexpectedCharacter, 2, '%'), "2. sor: váratlan karakter: '%'"},
        WordingCase{"UnexpectedCharacterThatDoesNotPrint", refusal(R::UnexpectedCharacter, 2, '\x1b'),
                    "2. sor: váratlan karakter: 0x1B kódú bájt"},
        WordingCase{"UnexpectedCellsCharacter", refusal(R::UnexpectedCellsCharacter, 3, 'X'),
                    "3. sor: váratlan karakter: 'X' (egy .cells sorban csak . és O állhat)"},
        WordingCase{"UnexpectedRowCharacter", refusal(R::UnexpectedRowCharacter, 1, 'h'),
                    "1. sor: váratlan karakter: 'h' (nem RLE, .cells vagy Life 1.06 minta, "
                    "és nem is nullákból és egyesekből álló sorok)"},
        WordingCase{"PatternTooLarge", refusal(R::PatternTooLarge, 9, 0, {}, INT_MAX),
                    "9. sor: a minta túl nagy (széltében vagy hosszában több mint 2147483647 sejt)"},
        WordingCase{"RleHeaderExpected", refusal(R::RleHeaderExpected, 3, 0, "bo$2bo$3o!"),
                    "3. sor: az RLE-fejléc (\"x = SZÉLESSÉG, y = MAGASSÁG\") helyén ez áll: 'bo$2bo$3o!'"},
        WordingCase{"RleHeaderMissing", refusal(R::RleHeaderMissing, 2),
                    "2. sor: a szöveg végéig nincs RLE-fejléc (x = SZÉLESSÉG, y = MAGASSÁG)"},
        WordingCase{"CellsTakenForRle", byCommentMark(refusal(R::RleHeaderExpected, 2, 0, ".O")),
                    "2. sor: az RLE-fejléc (\"x = SZÉLESSÉG, y = MAGASSÁG\") helyén ez áll: '.O'" + TakenForRle},
        WordingCase{"OnlyCommentsTakenForRle", byCommentMark(refusal(R::RleHeaderMissing, 1)),
                    "1. sor: a szöveg végéig nincs RLE-fejléc (x = SZÉLESSÉG, y = MAGASSÁG)" + TakenForRle},
        WordingCase{"PatternSizeTooLarge", refusal(R::PatternSizeTooLarge, 1, 0, "2147483648", INT_MAX),
                    "1. sor: a minta mérete (2147483648) túl nagy (legfeljebb 2147483647)"},
        WordingCase{"UnsupportedRule", refusal(R::UnsupportedRule, 2, 0, "B39/S23"),
                    "2. sor: nem támogatott szabály: B39/S23 (a program a B3/S23 vagy 23/3 alakú szabályokat "
                    "olvassa, 0 és 8 közötti szomszédszámokkal)"},
        WordingCase{"BirthOnNoNeighbour", refusal(R::BirthOnNoNeighbour, 4, 0, "B036/S23"),
                    "4. sor: nem támogatott szabály: B036/S23 (élő szomszéd nélkül is életre keltené a sejteket, "
                    "így a tábla üres környezetét is élő sejtekkel töltené meg)"},
        WordingCase{"UnsupportedGrid", refusal(R::UnsupportedGrid, 1, 0, ":K10,10"),
                    "1. sor: nem támogatott tábla: ':K10,10' (a program a \":TSZÉLESSÉG,MAGASSÁG\" tóruszt és a "
                    "\":PSZÉLESSÉG,MAGASSÁG\" síkot olvassa, pozitív egész méretekkel)"},
        WordingCase{"MultiStateCell", refusal(R::MultiStateCell, 2, 'A'),
                    "2. sor: többállapotú sejt: 'A' (a Vetrolia csak kétállapotú szabályokat futtat)"},
        WordingCase{"RunCountZero", refusal(R::RunCountZero, 2), "2. sor: az ismétlésszám 0"},
        WordingCase{"RunCountWithoutTag", refusal(R::RunCountWithoutTag, 4, 0, {}, 12),
                    "4. sor: az ismétlésszám (12) után nem b, o vagy $ következik"},
        WordingCase{"RunCountTooLarge", refusal(R::RunCountTooLarge, 2, 0, {}, INT_MAX),
                    "2. sor: az ismétlésszám túl nagy (legfeljebb 2147483647)"},
        WordingCase{"Life106HeaderExpected", refusal(R::Life106HeaderExpected, 1, 0, "#Life"),
                    "1. sor: a \"#Life 1.06\" sor helyén ez áll: '#Life'"},
        WordingCase{"UnsupportedLifeVersion", refusal(R::UnsupportedLifeVersion, 1, 0, "#Life 1.05"),
                    "1. sor: nem támogatott formátum: '#Life 1.05' (a program a Life 1.06 formátumot olvassa)"},
        WordingCase{"Life106HeaderMissing", refusal(R::Life106HeaderMissing, 1),
                    "1. sor: a szöveg végéig nincs \"#Life 1.06\" sor"},
        WordingCase{"CoordinatesExpected", refusal(R::CoordinatesExpected, 3, 0, "1 one"),
                    "3. sor: két egész szám (\"X Y\") helyén ez áll: '1 one'"},
        WordingCase{"CoordinateOutOfRange", refusal(R::CoordinateOutOfRange, 2, 0, {}, 1'000'000'000),
                    "2. sor: a koordináta kívül esik a tartományon (mindkét irányban legfeljebb 1000000000)"}),
    [](const auto &info) { return std::string(info.param.name); });

// The tests run without Hungarian locale data, where strerror is English:
// every error a user meets with files has its own wording, anything else
// falls back to the system's text.
TEST(SystemErrorWording, FileErrorsAreHungarianOthersTheSystemsText)
{
    for (const int code : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EROFS, EFBIG, ENAMETOOLONG, ELOOP,
                           EIO, EBUSY, ETXTBSY, EEXIST, EMFILE, ENFILE, EXDEV, EINVAL, ENXIO, EPIPE}) {
        // Names the error in any failure below, since the loop's checks are the same for every
        // code.
        SCOPED_TRACE(std::strerror(code));
        const QString text = systemErrorText(code);
        // Equal texts would mean that the code fell through to the system's wording.
        EXPECT_NE(text, QString::fromLocal8Bit(std::strerror(code)));
        // The own wordings are full sentences, closed by a full stop.
        EXPECT_TRUE(text.endsWith('.')) << text.toStdString();
    }
    // The loop would also pass if two codes had swapped messages, so two of them are checked word
    // for word.
    EXPECT_EQ(systemErrorText(ENOENT), QStringLiteral("Nincs ilyen fájl vagy mappa."));
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("Nincs több hely a lemezen."));
    // EDOM, a mathematical domain error, stands for the codes without a wording of their own. The
    // system's text must come back unchanged, with no full stop added.
    EXPECT_EQ(systemErrorText(EDOM), QString::fromLocal8Bit(std::strerror(EDOM)));
}

} // namespace
