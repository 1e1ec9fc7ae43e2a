/*
 * Turns the window's file names into the bytes the system calls need, and sizes and failed results
 * into text for the user. nativeFileName rebuilds a path part by part and has entryNamed search a
 * folder only for parts that did not decode; fileExists goes through it too, so it tests the same
 * file that a read or write would reach.
 */
#include "app/LocalFiles.h"

#include "app/ProblemTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

namespace vetrolia {

namespace {

// The bytes of the entry of `folder` whose decoded name is `part`, or the
// encoded part when there is not exactly one.
QByteArray entryNamed(const QByteArray &folder, const QString &part)
{
    QByteArray found;
    int matches = 0;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray bytes(entry->d_name);
            if (QFile::decodeName(bytes) == part) {
                found = bytes;
                ++matches;
            }
        }
        ::closedir(dir);
    }
    // Several entries can decode to the same text, and picking one could open the wrong file, so
    // only a single match is used. A folder that cannot be opened counts as no match.
    return matches == 1 ? found : QFile::encodeName(part);
}

} // namespace

std::string nativeFileName(const QString &name)
{
    if (!name.contains(QChar::ReplacementCharacter))
        return QFile::encodeName(name).toStdString();
    QByteArray path;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString &part = parts[i];
        if (!part.contains(QChar::ReplacementCharacter)) {
            path += QFile::encodeName(part);
            continue;
        }
        // The folder is the path resolved so far, in bytes, so an undecodable folder higher up is
        // already right. It is "." for a relative name's first part, "/" at the root, and
        // otherwise the path without its last slash: "/home/" is searched as "/home".
        const QByteArray folder = i == 0 ? QByteArray(".") : path == "/" ? path : path.chopped(1);
        path += entryNamed(folder, part);
    }
    return path.toStdString();
}

bool fileExists(const QString &name)
{
    // stat follows links, so a link whose target is gone counts as missing, while a folder counts
    // as existing.
    struct stat info {};
    return ::stat(nativeFileName(name).c_str(), &info) == 0;
}

QString sizeText(std::uint64_t bytes)
{
    // The lower bound keeps 0 out, since 0 divides evenly by anything. 65536 gives "64 KiB", but
    // 1536 leaves a remainder of 512 and stays in bytes.
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes >= (1 << 10) && bytes % (1 << 10) == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QCoreApplication::translate("LocalFiles", "%1 bájt").arg(bytes);
}

QString fileProblemText(const vetrolia::IoResult &result)
{
    using vetrolia::FileProblem;
    // Which other fields of the result are read depends on the problem: code, limit, refusal, or
    // the two byte counts.
    switch (result.problem) {
    case FileProblem::None:
        return {};
    case FileProblem::System:
        return systemErrorText(result.code);
    case FileProblem::NotRegularFile:
        return QCoreApplication::translate("LocalFiles", "Nem közönséges fájl.");
    case FileProblem::UnsafeLink:
        return QCoreApplication::translate(
            "LocalFiles", "Más felhasználó szimbolikus linkje egy közös mappában; a program nem követi.");
    case FileProblem::TooLarge:
        return QCoreApplication::translate("LocalFiles", "A fájl túl nagy (több mint %1).").arg(sizeText(result.limit));
    case FileProblem::Malformed:
        return refusalText(result.refusal);
    case FileProblem::NoReader:
        return QCoreApplication::translate("LocalFiles", "A csővezetéket (FIFO) most senki sem olvassa.");
    case FileProblem::Stalled:
        // The total fills %1 and the part that got through %2, so the order of the arg calls
        // matters.
        return QCoreApplication::translate("LocalFiles",
                                           "A fogadó fél túl sokáig nem vett át adatot, ezért az írás félbemaradt: "
                                           "%1 bájtból %2 ment át, a többi nem.")
            .arg(result.total)
            .arg(result.transferred);
    case FileProblem::Cancelled:
        return QCoreApplication::translate("LocalFiles", "Az írás megszakadt: %1 bájtból %2 ment át, a többi nem.")
            .arg(result.total)
            .arg(result.transferred);
    }
    return {};
}

} // namespace vetrolia
