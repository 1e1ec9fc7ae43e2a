#include "app/ProblemTexts.h"

#include <cerrno>
#include <cstring>

namespace vetrolia {

namespace {

// A character as the window names it: 'x', or its byte value when it does not print.
QString shown(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F)
        return QStringLiteral("'%1'").arg(QLatin1Char(c));
    return QStringLiteral("0x%1 kódú bájt").arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// Why a text was taken for RLE when that is what misled the reader.
QString rleGuess(const Refusal &r)
{
    return r.rleByCommentMark ? QStringLiteral(" (RLE-ként olvasva, mert az első sora \"#\" jellel, az RLE "
                                               "megjegyzésjelével kezdődik; a .cells megjegyzések \"!\" jellel kezdődnek)")
                              : QString();
}

QString reasonText(const Refusal &r)
{
    const QString text = QString::fromStdString(r.text);
    switch (r.reason) {
    case RefusalReason::None:
        break;
    case RefusalReason::EmptyText:
        return QStringLiteral("a szöveg üres, nincs benne minta");
    case RefusalReason::UnexpectedCharacter:
        return QStringLiteral("váratlan karakter: %1").arg(shown(r.character));
    case RefusalReason::UnexpectedCellsCharacter:
        return QStringLiteral("váratlan karakter: %1 (egy .cells sorban csak . és O állhat)").arg(shown(r.character));
    case RefusalReason::UnexpectedRowCharacter:
        return QStringLiteral("váratlan karakter: %1 (nem RLE, .cells vagy Life 1.06 minta, "
                              "és nem is nullákból és egyesekből álló sorok)")
            .arg(shown(r.character));
    case RefusalReason::PatternTooLarge:
        return QStringLiteral("a minta túl nagy (széltében vagy hosszában több mint %1 sejt)").arg(r.number);
    case RefusalReason::RleHeaderExpected:
        return QStringLiteral("az RLE-fejléc (\"x = SZÉLESSÉG, y = MAGASSÁG\") helyén ez áll: '%1'").arg(text)
            + rleGuess(r);
    case RefusalReason::RleHeaderMissing:
        return QStringLiteral("a szöveg végéig nincs RLE-fejléc (x = SZÉLESSÉG, y = MAGASSÁG)") + rleGuess(r);
    case RefusalReason::PatternSizeTooLarge:
        return QStringLiteral("a minta mérete (%1) túl nagy (legfeljebb %2)").arg(text).arg(r.number);
    case RefusalReason::UnsupportedRule:
        return QStringLiteral("nem támogatott szabály: %1 (a program a B3/S23 vagy 23/3 alakú szabályokat olvassa, "
                              "0 és 8 közötti szomszédszámokkal)")
            .arg(text);
    case RefusalReason::BirthOnNoNeighbour:
        return QStringLiteral("nem támogatott szabály: %1 (élő szomszéd nélkül is életre keltené a sejteket, "
                              "így a tábla üres környezetét is élő sejtekkel töltené meg)")
            .arg(text);
    case RefusalReason::UnsupportedGrid:
        return QStringLiteral("nem támogatott tábla: '%1' (a program a \":TSZÉLESSÉG,MAGASSÁG\" tóruszt és a "
                              "\":PSZÉLESSÉG,MAGASSÁG\" síkot olvassa, pozitív egész méretekkel)")
            .arg(text);
    case RefusalReason::MultiStateCell:
        return QStringLiteral("többállapotú sejt: %1 (a Vetrolia csak kétállapotú szabályokat futtat)")
            .arg(shown(r.character));
    case RefusalReason::RunCountZero:
        return QStringLiteral("az ismétlésszám 0");
    case RefusalReason::RunCountWithoutTag:
        return QStringLiteral("az ismétlésszám (%1) után nem b, o vagy $ következik").arg(r.number);
    case RefusalReason::RunCountTooLarge:
        return QStringLiteral("az ismétlésszám túl nagy (legfeljebb %1)").arg(r.number);
    case RefusalReason::Life106HeaderExpected:
        return QStringLiteral("a \"#Life 1.06\" sor helyén ez áll: '%1'").arg(text);
    case RefusalReason::UnsupportedLifeVersion:
        return QStringLiteral("nem támogatott formátum: '%1' (a program a Life 1.06 formátumot olvassa)").arg(text);
    case RefusalReason::Life106HeaderMissing:
        return QStringLiteral("a szöveg végéig nincs \"#Life 1.06\" sor");
    case RefusalReason::CoordinatesExpected:
        return QStringLiteral("két egész szám (\"X Y\") helyén ez áll: '%1'").arg(text);
    case RefusalReason::CoordinateOutOfRange:
        return QStringLiteral("a koordináta kívül esik a tartományon (mindkét irányban legfeljebb %1)").arg(r.number);
    }
    return {};
}

struct SystemError {
    int code;
    const char *text; // UTF-8
};

// The errors of opening, reading, writing and renaming files.
constexpr SystemError SystemErrors[] = {
    {ENOENT, "Nincs ilyen fájl vagy mappa."},
    {EACCES, "Nincs hozzá jogosultság."},
    {EPERM, "A művelet nem engedélyezett."},
    {EISDIR, "Ez egy mappa, nem fájl."},
    {ENOTDIR, "Az útvonal egyik tagja nem mappa."},
    {ENOSPC, "Nincs több hely a lemezen."},
    {EDQUOT, "Elfogyott a lemezkvóta."},
    {EROFS, "A fájlrendszer csak olvasható."},
    {EFBIG, "A fájl túllépné a megengedett legnagyobb méretet."},
    {ENAMETOOLONG, "A fájlnév túl hosszú."},
    {ELOOP, "Túl sok szimbolikus link az útvonalon."},
    {EIO, "Bemeneti/kimeneti hiba."},
    {EBUSY, "Az eszköz vagy az erőforrás foglalt."},
    {ETXTBSY, "A fájlt egy futó program használja."},
    {EEXIST, "A fájl már létezik."},
    {EMFILE, "Túl sok a megnyitott fájl."},
    {ENFILE, "Túl sok a megnyitott fájl a rendszerben."},
    {EXDEV, "A fájl nem vihető át másik fájlrendszerre."},
    {EINVAL, "Érvénytelen fájlnév vagy művelet."},
    {ENXIO, "Nincs ilyen eszköz, vagy a csővezetéket (FIFO) senki sem olvassa."},
    {EPIPE, "A csővezeték másik vége bezárult."},
    {ENODEV, "Nincs ilyen eszköz."},
    {EAGAIN, "Az erőforrás átmenetileg nem érhető el."},
    {ENOMEM, "Nincs elég memória."},
    {ESTALE, "A hálózati fájlrendszeren a fájl már nem érhető el."},
};

} // namespace

QString refusalText(const Refusal &refusal)
{
    return QStringLiteral("%1. sor: %2").arg(refusal.line).arg(reasonText(refusal));
}

QString systemErrorText(int code)
{
    for (const SystemError &error : SystemErrors)
        if (error.code == code)
            return QString::fromUtf8(error.text);
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace vetrolia
