/*
 * Moves boards between files and the running program, turns a drop into a file name, and finds and
 * opens the help page. Loading has the whole file read before the board is touched, and saving
 * turns the board into text before the file dialog opens. Load and save failures are shown through
 * the Desktop where they are found, while helpPage returns its reason and leaves openHelp to show
 * it.
 */
#include "app/FileCommands.h"

#include "app/Desktop.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"
#include "core/BoardState.h"
#include "storage/BoardFile.h"
#include "storage/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QStandardPaths>

namespace vetrolia {

std::optional<LoadedBoard> loadBoardFile(const QString &FileName, BoardState &board, Desktop &desktop,
                                         QWidget *window)
{
    // Only regular files: a device or FIFO would never end or never start.
    const BoardRead read = readAnyBoardFile(nativeFileName(FileName), board.size(), SpecialFiles::Refused);
    if (!read.result.ok()) {
        // The two-argument arg fills both places in one pass, so a file name that itself contains
        // %2 is shown as it is and does not swallow the reason.
        desktop.showFailure(window, QStringLiteral("A tábla betöltése nem sikerült: %1\n%2")
                                        .arg(QDir::toNativeSeparators(FileName), fileProblemText(read.result)));
        return std::nullopt;
    }
    // Reached only after a good read, so a refused file leaves the cells alone. The clipped count,
    // rule and grid are not applied here but handed to the caller.
    board.loadVisible(read.board);
    return LoadedBoard{read.clipped, read.rule, read.grid};
}

QString chosenFileName(QFileDialog &dialog, Desktop &desktop, QWidget *window)
{
    const Desktop::DialogRun run = desktop.runFileDialog(dialog);
    if (!run.failure.isEmpty())
        desktop.showFailure(window, run.failure);
    // front() needs a non-empty list, so a confirmed run alone is not enough.
    if (!run.confirmed || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void saveBoardFile(QFileDialog &dialog, const BoardState &board, Desktop &desktop, QWidget *window)
{
    // Taken before the dialog runs: the file gets the cells as they stood when the command began,
    // even if the board changes while the user picks a name.
    const std::string lines = formatBoardFile(board.NewMatrix, board.size());
    const QString name = chosenFileName(dialog, desktop, window);
    if (name.isEmpty())
        return;
    // A failed save keeps the program, the board and any existing file as they were.
    const IoResult written = writeFileFromWindow(window, name, lines);
    if (!written.ok()) {
        desktop.showFailure(window, QStringLiteral("A tábla mentése nem sikerült: %1\n%2")
                                        .arg(QDir::toNativeSeparators(name), fileProblemText(written)));
        return;
    }
    dialog.selectFile(QString());
}

QString droppedFileName(const QMimeData &data)
{
    // Only the first URL counts. If it is not local, the text of the drop is tried; if it is local
    // but leads to nothing, the result is empty and the text is not tried.
    QString name;
    if (data.hasUrls() && !data.urls().isEmpty() && data.urls().front().isLocalFile())
        name = data.urls().front().toLocalFile();
    else if (data.hasText())
        name = data.text();
    return !name.isEmpty() && fileExists(name) ? name : QString();
}

HelpPage helpPage(const QString &helpHost, bool english)
{
    if (!helpHost.isEmpty()) {
        const QString path = english ? QStringLiteral("/gameoflife/en") : QStringLiteral("/gameoflife");
        return {QUrl(QStringLiteral("https://") + helpHost + path), {}};
    }
    const QString name = english ? QStringLiteral("help.html") : QStringLiteral("sugo.html");
    QFile page(QStringLiteral(":/help/") + name);
    // Qt's own reason would be English without its Hungarian translations.
    if (!page.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("A súgóoldal hiányzik a program erőforrásai közül.")};
    const QByteArray content = page.readAll();
    // The browser needs a real file; the copy in the user's cache folder is
    // rewritten each time, so it always matches this version of the program.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Vetrolia");
    // mkpath also succeeds when the folder already exists, so only a real failure ends here.
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("A mappa nem hozható létre: %1").arg(QDir::toNativeSeparators(folder))};
    const QString path = folder + QLatin1Char('/') + name;
    // The view carries its length and points into content, which must outlive this call.
    const IoResult written =
        writeFileAtomically(nativeFileName(path), std::string_view(content.constData(), content.size()));
    if (!written.ok())
        return {{}, QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), fileProblemText(written))};
    return {QUrl::fromLocalFile(path), {}};
}

void openHelp(const QString &helpHost, Desktop &desktop, QWidget *window, bool english)
{
    const HelpPage page = helpPage(helpHost, english);
    // The address alone decides: helpPage fills error only when it leaves the address empty.
    if (page.address.isEmpty()) {
        desktop.showFailure(window, QStringLiteral("A súgó nem nyitható meg.\n%1").arg(page.error));
        return;
    }
    if (!desktop.openUrl(page.address))
        desktop.showFailure(window, QStringLiteral("A súgó nem nyitható meg: %1\n"
                                                   "Az asztali környezet nem tudta megnyitni ezt a címet.")
                                        .arg(page.address.isLocalFile()
                                                 ? QDir::toNativeSeparators(page.address.toLocalFile())
                                                 : page.address.toDisplayString()));
}

} // namespace vetrolia
