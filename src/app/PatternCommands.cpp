#include "app/PatternCommands.h"

#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"
#include "app/TMainForm.h"
#include "storage/FileIO.h"
#include "storage/PatternFile.h"
#include "view/BoardGrid.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>

namespace vetrolia {

namespace {

// How long the status bar keeps the clipped-cells message.
constexpr int MessageMilliseconds = 10'000;

const QString RleFilter = QStringLiteral("RLE (*.rle)");
const QString CellsFilter = QStringLiteral("Plaintext (*.cells)");

QString filterEnding(const QString &filter)
{
    return filter == CellsFilter ? QStringLiteral("cells") : QStringLiteral("rle");
}

// A name typed without an ending gets the chosen entry's. The dialog adds it
// itself, so that its question before replacing a file is about the file
// that will be written.
QFileDialog &exportDialog(TMainForm &window)
{
    auto *dialog = window.findChild<QFileDialog *>(QStringLiteral("ExportDialog"));
    if (!dialog) {
        dialog = new QFileDialog(&window);
        dialog->setObjectName("ExportDialog");
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilters({RleFilter, CellsFilter});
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
    if (byName != FileFormat::Board)
        return byName;
    return filter == CellsFilter ? FileFormat::Cells : FileFormat::Rle;
}

} // namespace

void reportClipped(TMainForm &window, long long clipped)
{
    if (clipped > 0)
        window.statusBar()->showMessage(
            QStringLiteral("A minta %1 élő sejtje nem fért el a táblán.").arg(clipped), MessageMilliseconds);
}

void pastePattern(TMainForm &window, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const PatternRead read = readPatternText(std::string_view(bytes.constData(), bytes.size()), TextOrigin::Clipboard);
    if (!read.result.ok()) {
        window.desktop().showFailure(&window, QStringLiteral("A minta beillesztése nem sikerült: vágólap\n%1")
                                                  .arg(fileProblemText(read.result)));
        return;
    }
    const Pattern &pattern = read.pattern;
    const CellPosition origin = window.StringGrid1->selectedRow() == -1
                                    ? centredOrigin(pattern.width, pattern.height, window.boardSize())
                                    : CellPosition{window.SelectedCellCol, window.SelectedCellRow};
    const Placement placement = placementOf(pattern, origin, window.boardSize());
    for (const CellPosition cell : placement.cells)
        window.Texts.set(cell.col, cell.row, OneText);
    window.Kozos_Dolgok();
    window.repaintBoard();
    reportClipped(window, placement.clipped);
}

QString copiedPattern(const TMainForm &window)
{
    return QString::fromStdString(formatRle(window.NewMatrix, window.boardSize(), window.allapotszamlalo));
}

void exportPattern(TMainForm &window)
{
    QFileDialog &dialog = exportDialog(window);
    const QString name = chosenFileName(window, dialog);
    if (name.isEmpty())
        return;
    const std::string text =
        exportFormat(name, dialog.selectedNameFilter()) == FileFormat::Cells
            ? formatCells(window.NewMatrix, window.boardSize(), QFileInfo(name).completeBaseName().toStdString())
            : formatRle(window.NewMatrix, window.boardSize(), window.allapotszamlalo);
    const IoResult written = writeFileFromWindow(&window, name, text);
    if (!written.ok())
        window.desktop().showFailure(&window, QStringLiteral("A minta exportálása nem sikerült: %1\n%2")
                                                  .arg(QDir::toNativeSeparators(name), fileProblemText(written)));
}

} // namespace vetrolia
