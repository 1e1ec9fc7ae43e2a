/*
 * Carries patterns between the board and the clipboard or a file. A paste goes through four
 * stages, reading, decoding, parsing and placing, and each of the first three can end it with a
 * sentence shown through the desktop; the board is written only after they have passed, so a
 * refused paste leaves it untouched. Copy and export go the other way, formatting the visible
 * board into a text that is complete before a file is written.
 */
#include "app/PatternCommands.h"

#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"
#include "core/BoardState.h"
#include "storage/FileIO.h"
#include "storage/PatternFile.h"
#include "storage/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>

namespace vetrolia {

namespace {

// How long the status bar keeps the clipped-cells message.
constexpr int MessageMilliseconds = 10'000;

// Both the dialog's entries and the keys compared in filterEnding and exportFormat, which take any
// string other than CellsFilter as RLE and must keep agreeing on that.
const QString RleFilter = QStringLiteral("RLE (*.rle)");
const QString CellsFilter = QStringLiteral("Plaintext (*.cells)");

QString filterEnding(const QString &filter)
{
    return filter == CellsFilter ? QStringLiteral("cells") : QStringLiteral("rle");
}

// A name typed without an ending gets the chosen entry's. The dialog adds it
// itself, so that its question before replacing a file is about the file
// that will be written.
QFileDialog &exportDialog(QWidget *window)
{
    // One dialog per window, found again by its object name, so it keeps its state between
    // exports; as the window's child it is deleted with it. The window must not be null.
    auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("ExportDialog"));
    if (!dialog) {
        dialog = new QFileDialog(window);
        dialog->setObjectName("ExportDialog");
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilters({RleFilter, CellsFilter});
        // Covers the entry selected at the start, since filterSelected reports only later choices.
        dialog->setDefaultSuffix(filterEnding(dialog->selectedNameFilter()));
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                         [dialog](const QString &filter) { dialog->setDefaultSuffix(filterEnding(filter)); });
    }
    return *dialog;
}

// The name's ending decides; a name without a known one takes the chosen entry's.
FileFormat exportFormat(const QString &name, const QString &filter)
{
    const FileFormat byName = formatForFileName(nativeFileName(name));
    // Board means undecided here: "glider" goes on to the chosen entry, while "glider.cells" is
    // Cells even with the RLE entry chosen.
    if (byName != FileFormat::Board)
        return byName;
    return filter == CellsFilter ? FileFormat::Cells : FileFormat::Rle;
}

// Text is no problem and yields an empty string; pastePattern asks only about the other statuses.
QString clipboardProblemText(const Desktop::ClipboardRead &read)
{
    using Status = Desktop::ClipboardRead::Status;
    switch (read.status) {
    case Status::Text:
        break;
    case Status::Empty:
        return QCoreApplication::translate("PatternCommands", "A vágólap üres.");
    case Status::NotText:
        return QCoreApplication::translate("PatternCommands", "A vágólapon nincs szöveg, csak más formátumú adat (%1).")
            .arg(read.formats.join(QLatin1String(", ")));
    case Status::OwnerSilent:
        return QCoreApplication::translate(
            "PatternCommands", "A vágólapot birtokló program nem válaszolt, nem adta át a vágólap tartalmát.");
    case Status::NothingHandedOver:
        return QCoreApplication::translate("PatternCommands",
                                           "A vágólap üres, vagy az azt birtokló program nem adta át a tartalmát.");
    case Status::TooLarge:
        return QCoreApplication::translate("PatternCommands",
                                           "A vágólapon lévő szöveg túl nagy: %1 bájt (legfeljebb %2 lehet).")
            .arg(read.size)
            .arg(sizeText(PatternFileLimit));
    }
    return {};
}

// The place of the first invalid byte, counted from 1 as lines are.
QString encodingProblemText(const DecodedText &text, const QByteArray &bytes)
{
    // The caller must have checked that invalidAt holds a value. It counts bytes from 0, so 4 is
    // reported as the 5th byte.
    const std::size_t at = *text.invalidAt;
    // Without the cast a byte such as 0xC3 would be negative where char is signed and print with
    // extra digits; the padding gives 5 as 0x05.
    const QString where = QCoreApplication::translate("PatternCommands", "a szöveg %1. bájtjánál (0x%2 kódú bájt)")
                              .arg(at + 1)
                              .arg(QString::number(static_cast<unsigned char>(bytes[qsizetype(at)]), 16)
                                       .toUpper()
                                       .rightJustified(2, QLatin1Char('0')));
    if (text.encoding == TextEncoding::Utf8)
        return QCoreApplication::translate("PatternCommands",
                                           "A vágólap szövege nem érvényes UTF-8: hibás bájtsorozat %1.")
            .arg(where);
    return QCoreApplication::translate(
               "PatternCommands", "A vágólap szövege UTF-16 bájtsorrend-jelölővel kezdődik, de nem érvényes UTF-16: "
                                  "hibás kódegység %1.")
        .arg(where);
}

} // namespace

void reportClipped(QStatusBar &statusBar, long long clipped)
{
    if (clipped > 0)
        statusBar.showMessage(
            QCoreApplication::translate("PatternCommands", "A minta %1 élő sejtje nem fért el a táblán.").arg(clipped),
            MessageMilliseconds);
}

std::optional<long long> pastePattern(BoardState &board, std::optional<CellPosition> at, Orientation orientation,
                                      Desktop &desktop, QWidget *window)
{
    // Its nullopt converts to the function's return type, so a failed stage reports and leaves in
    // one statement.
    const auto refuse = [&](const QString &reason) {
        desktop.showFailure(
            window, QCoreApplication::translate("PatternCommands", "A minta beillesztése nem sikerült: vágólap\n%1")
                        .arg(reason));
        return std::nullopt;
    };
    const Desktop::ClipboardRead clipboard = desktop.readClipboard(static_cast<qint64>(PatternFileLimit));
    if (clipboard.status != Desktop::ClipboardRead::Status::Text)
        return refuse(clipboardProblemText(clipboard));
    // The view takes its length from the byte array, so a zero byte does not cut the text, and it
    // borrows from clipboard, which lives until the function returns.
    const DecodedText text = decodeText(std::string_view(clipboard.bytes.constData(), clipboard.bytes.size()));
    if (text.invalidAt)
        return refuse(encodingProblemText(text, clipboard.bytes));
    const PatternRead read = readPatternText(text.utf8, TextOrigin::Clipboard);
    if (!read.result.ok())
        return refuse(fileProblemText(read.result));
    const Pattern &pattern = read.pattern;
    // When the sides are swapped, a pattern 3 wide and 1 high is centred as 1 wide and 3 high.
    const bool swapped = orientation.swapsSides();
    const CellPosition origin = at.value_or(centredOrigin(swapped ? pattern.height : pattern.width,
                                                          swapped ? pattern.width : pattern.height, board.size()));
    const Placement placement = placementOf(pattern, origin, board.size(), orientation);
    // Only the listed cells are written, so other texts stay. No bounds are checked here:
    // placementOf must list only cells on the board.
    for (const CellPosition cell : placement.cells)
        board.Texts.set(cell.col, cell.row, OneText);
    // Zero is a success too, so callers must test the optional itself and not its number.
    return placement.clipped;
}

QString copiedPattern(const BoardState &board, const LifeRule &rule, bool torus)
{
    return QString::fromStdString(formatRle(board.NewMatrix, board.size(), board.allapotszamlalo, rule, torus));
}

void exportPattern(const BoardState &board, const LifeRule &rule, bool torus, Desktop &desktop, QWidget *window)
{
    QFileDialog &dialog = exportDialog(window);
    const QString name = chosenFileName(dialog, desktop, window);
    if (name.isEmpty())
        return;
    // The entry is read after the dialog has closed, as the user may have changed it there.
    // formatCells gets the name without its last ending, "gun.v2" for gun.v2.cells, but no rule or
    // torus.
    const std::string text =
        exportFormat(name, dialog.selectedNameFilter()) == FileFormat::Cells
            ? formatCells(board.NewMatrix, board.size(), QFileInfo(name).completeBaseName().toStdString())
            : formatRle(board.NewMatrix, board.size(), board.allapotszamlalo, rule, torus);
    const IoResult written = writeFileFromWindow(window, name, text);
    if (!written.ok())
        desktop.showFailure(window,
                            QCoreApplication::translate("PatternCommands", "A minta exportálása nem sikerült: %1\n%2")
                                .arg(QDir::toNativeSeparators(name), fileProblemText(written)));
}

} // namespace vetrolia
