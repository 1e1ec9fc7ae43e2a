#include "FileIO.h"

#include "BoardFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace vetrolia {
namespace {

QString toQString(const std::string &path) { return QFile::decodeName(path.c_str()); }

// Opens a regular file (or a link to one) for reading; folders do not count.
bool openForReading(QFile &file)
{
    if (QFileInfo(file.fileName()).isDir())
        return false;
    return file.open(QIODevice::ReadOnly);
}

} // namespace

std::optional<FOMATRIX> readBoardFile(const std::string &path, BoardSize size)
{
    QFile file(toQString(path));
    if (!openForReading(file))
        return std::nullopt;
    BoardFileParser parser(size);
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        parser.feed({chunk.data(), static_cast<std::size_t>(got)});
    }
    return parser.finish();
}

std::optional<std::string> readTextFile(const std::string &path, std::size_t maxBytes)
{
    QFile file(toQString(path));
    if (!openForReading(file))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(maxBytes));
    if (bytes.isNull() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

IoResult writeFileAtomically(const std::string &path, std::string_view content)
{
    QSaveFile file(toQString(path));
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString().toStdString()};
    const auto size = static_cast<qint64>(content.size());
    // Small writes sit in Qt's buffer until the end; flush them here, where a
    // failure (a full disk) can still be seen and the old file kept.
    if (file.write(content.data(), size) != size || !file.flush()) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString().toStdString()};
    return {};
}

} // namespace vetrolia
