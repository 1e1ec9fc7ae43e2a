/*
 * Puts refused pattern texts and system error numbers into words for the user. refusalText joins
 * the line number to the reason, which reasonText picks by a switch and fills from the refusal's
 * character, text or number; systemErrorText searches a table of known errors and falls back on
 * the C library's wording. The sentences are translated at each call, so they follow a change of
 * language.
 */
#include "app/ProblemTexts.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace vetrolia {

namespace {

// A character as the window names it: 'x', or its byte value when it does not print.
QString shown(char c)
{
    // Unsigned, because where char is signed a byte such as 0xC3 would be negative and print with
    // extra digits.
    const auto b = static_cast<unsigned char>(c);
    // Printable ASCII only: 0x7F is a control character, and a byte from 0x80 up is no ASCII
    // character at all. So '?' is quoted as it is, while a tab is named as 0x09.
    if (b >= 0x20 && b < 0x7F)
        return QStringLiteral("'%1'").arg(QLatin1Char(c));
    return QCoreApplication::translate("ProblemTexts", "0x%1 kódú bájt")
        .arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// Why a text was taken for RLE when that is what misled the reader.
QString rleGuess(const Refusal &r)
{
    // Empty unless the comment mark decided the format, so the two header reasons can append it
    // unconditionally; the leading space parts it from the sentence before.
    return r.rleByCommentMark ? QCoreApplication::translate(
               "ProblemTexts", " (RLE-ként olvasva, mert az első sora \"#\" jellel, az RLE "
                               "megjegyzésjelével kezdődik; a .cells megjegyzések \"!\" jellel kezdődnek)")
                              : QString();
}

// Each reason reads only some of the refusal's fields, so whoever creates a refusal must fill
// those its reason quotes: the character, the text, the number, or none of them, as for
// RunCountZero. Every case but None returns directly; None leaves the switch and gives an empty
// string. Without a default case a compiler can warn when a new reason has no sentence.
QString reasonText(const Refusal &r)
{
    const QString text = QString::fromStdString(r.text);
    switch (r.reason) {
    case RefusalReason::None:
        break;
    case RefusalReason::EmptyText:
        return QCoreApplication::translate("ProblemTexts", "a szöveg üres, nincs benne minta");
    case RefusalReason::UnexpectedCharacter:
        return QCoreApplication::translate("ProblemTexts", "váratlan karakter: %1").arg(shown(r.character));
    case RefusalReason::UnexpectedCellsCharacter:
        return QCoreApplication::translate("ProblemTexts",
                                           "váratlan karakter: %1 (egy .cells sorban csak . és O állhat)")
            .arg(shown(r.character));
    case RefusalReason::UnexpectedRowCharacter:
        return QCoreApplication::translate("ProblemTexts",
                                           "váratlan karakter: %1 (nem RLE, .cells vagy Life 1.06 minta, "
                                           "és nem is nullákból és egyesekből álló sorok)")
            .arg(shown(r.character));
    // The number is the limit here, as it is for PatternSizeTooLarge, RunCountTooLarge and
    // CoordinateOutOfRange.
    case RefusalReason::PatternTooLarge:
        return QCoreApplication::translate("ProblemTexts",
                                           "a minta túl nagy (széltében vagy hosszában több mint %1 sejt)")
            .arg(r.number);
    case RefusalReason::RleHeaderExpected:
        return QCoreApplication::translate("ProblemTexts",
                                           "az RLE-fejléc (\"x = SZÉLESSÉG, y = MAGASSÁG\") helyén ez áll: '%1'")
                   .arg(text)
               + rleGuess(r);
    // Unlike the case above, the text ended before any header came, so there is nothing to quote.
    case RefusalReason::RleHeaderMissing:
        return QCoreApplication::translate("ProblemTexts",
                                           "a szöveg végéig nincs RLE-fejléc (x = SZÉLESSÉG, y = MAGASSÁG)")
               + rleGuess(r);
    case RefusalReason::PatternSizeTooLarge:
        return QCoreApplication::translate("ProblemTexts", "a minta mérete (%1) túl nagy (legfeljebb %2)")
            .arg(text)
            .arg(r.number);
    case RefusalReason::UnsupportedRule:
        return QCoreApplication::translate(
                   "ProblemTexts",
                   "nem támogatott szabály: %1 (a program a B3/S23 vagy 23/3 alakú szabályokat olvassa, "
                   "0 és 8 közötti szomszédszámokkal)")
            .arg(text);
    // Kept apart from UnsupportedRule since such a rule can be well formed: B03/S23 is refused for
    // its effect, as each cell of an empty area has 0 live neighbours and would be born.
    case RefusalReason::BirthOnNoNeighbour:
        return QCoreApplication::translate(
                   "ProblemTexts", "nem támogatott szabály: %1 (élő szomszéd nélkül is életre keltené a sejteket, "
                                   "így a tábla üres környezetét is élő sejtekkel töltené meg)")
            .arg(text);
    case RefusalReason::UnsupportedGrid:
        return QCoreApplication::translate(
                   "ProblemTexts", "nem támogatott tábla: '%1' (a program a \":TSZÉLESSÉG,MAGASSÁG\" tóruszt és a "
                                   "\":PSZÉLESSÉG,MAGASSÁG\" síkot olvassa, pozitív egész méretekkel)")
            .arg(text);
    case RefusalReason::MultiStateCell:
        return QCoreApplication::translate("ProblemTexts",
                                           "többállapotú sejt: %1 (a Vetrolia csak kétállapotú szabályokat futtat)")
            .arg(shown(r.character));
    case RefusalReason::RunCountZero:
        return QCoreApplication::translate("ProblemTexts", "az ismétlésszám 0");
    // The number is the run count that was read, not a limit: after a stray "12" the sentence
    // names 12.
    case RefusalReason::RunCountWithoutTag:
        return QCoreApplication::translate("ProblemTexts", "az ismétlésszám (%1) után nem b, o vagy $ következik")
            .arg(r.number);
    case RefusalReason::RunCountTooLarge:
        return QCoreApplication::translate("ProblemTexts", "az ismétlésszám túl nagy (legfeljebb %1)").arg(r.number);
    case RefusalReason::Life106HeaderExpected:
        return QCoreApplication::translate("ProblemTexts", "a \"#Life 1.06\" sor helyén ez áll: '%1'").arg(text);
    case RefusalReason::UnsupportedLifeVersion:
        return QCoreApplication::translate("ProblemTexts",
                                           "nem támogatott formátum: '%1' (a program a Life 1.06 formátumot olvassa)")
            .arg(text);
    case RefusalReason::Life106HeaderMissing:
        return QCoreApplication::translate("ProblemTexts", "a szöveg végéig nincs \"#Life 1.06\" sor");
    case RefusalReason::CoordinatesExpected:
        return QCoreApplication::translate("ProblemTexts", "két egész szám (\"X Y\") helyén ez áll: '%1'").arg(text);
    case RefusalReason::CoordinateOutOfRange:
        return QCoreApplication::translate("ProblemTexts",
                                           "a koordináta kívül esik a tartományon (mindkét irányban legfeljebb %1)")
            .arg(r.number);
    }
    return {};
}

// One row of the table below. The texts are only marked for translation there, and the context in
// the marks must equal the one systemErrorText passes, or the translation is not found.
struct SystemError {
    int code;
    const char *text; // UTF-8, translated as it is shown
};

// The errors of opening, reading, writing and renaming files.
constexpr SystemError SystemErrors[] = {
    {ENOENT, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs ilyen fájl vagy mappa.")},
    {EACCES, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs hozzá jogosultság.")},
    {EPERM, QT_TRANSLATE_NOOP("ProblemTexts", "A művelet nem engedélyezett.")},
    {EISDIR, QT_TRANSLATE_NOOP("ProblemTexts", "Ez egy mappa, nem fájl.")},
    {ENOTDIR, QT_TRANSLATE_NOOP("ProblemTexts", "Az útvonal egyik tagja nem mappa.")},
    {ENOSPC, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs több hely a lemezen.")},
    {EDQUOT, QT_TRANSLATE_NOOP("ProblemTexts", "Elfogyott a lemezkvóta.")},
    {EROFS, QT_TRANSLATE_NOOP("ProblemTexts", "A fájlrendszer csak olvasható.")},
    {EFBIG, QT_TRANSLATE_NOOP("ProblemTexts", "A fájl túllépné a megengedett legnagyobb méretet.")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("ProblemTexts", "A fájlnév túl hosszú.")},
    {ELOOP, QT_TRANSLATE_NOOP("ProblemTexts", "Túl sok szimbolikus link az útvonalon.")},
    {EIO, QT_TRANSLATE_NOOP("ProblemTexts", "Bemeneti/kimeneti hiba.")},
    {EBUSY, QT_TRANSLATE_NOOP("ProblemTexts", "Az eszköz vagy az erőforrás foglalt.")},
    {ETXTBSY, QT_TRANSLATE_NOOP("ProblemTexts", "A fájlt egy futó program használja.")},
    {EEXIST, QT_TRANSLATE_NOOP("ProblemTexts", "A fájl már létezik.")},
    {EMFILE, QT_TRANSLATE_NOOP("ProblemTexts", "Túl sok a megnyitott fájl.")},
    {ENFILE, QT_TRANSLATE_NOOP("ProblemTexts", "Túl sok a megnyitott fájl a rendszerben.")},
    {EXDEV, QT_TRANSLATE_NOOP("ProblemTexts", "A fájl nem vihető át másik fájlrendszerre.")},
    {EINVAL, QT_TRANSLATE_NOOP("ProblemTexts", "Érvénytelen fájlnév vagy művelet.")},
    {ENXIO, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs ilyen eszköz, vagy a csővezetéket (FIFO) senki sem olvassa.")},
    {EPIPE, QT_TRANSLATE_NOOP("ProblemTexts", "A csővezeték másik vége bezárult.")},
    {ENODEV, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs ilyen eszköz.")},
    {EAGAIN, QT_TRANSLATE_NOOP("ProblemTexts", "Az erőforrás átmenetileg nem érhető el.")},
    {ENOMEM, QT_TRANSLATE_NOOP("ProblemTexts", "Nincs elég memória.")},
    {ESTALE, QT_TRANSLATE_NOOP("ProblemTexts", "A hálózati fájlrendszeren a fájl már nem érhető el.")},
};

} // namespace

QString refusalText(const Refusal &refusal)
{
    return QCoreApplication::translate("ProblemTexts", "%1. sor: %2").arg(refusal.line).arg(reasonText(refusal));
}

// The number is passed in rather than read from errno, which a library call in between may change.
QString systemErrorText(int code)
{
    for (const SystemError &error : SystemErrors)
        if (error.code == code)
            return QCoreApplication::translate("ProblemTexts", error.text);
    // strerror answers in the current locale's encoding, hence fromLocal8Bit, and may reuse its
    // buffer at the next call, so the text is copied into a QString at once.
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace vetrolia
