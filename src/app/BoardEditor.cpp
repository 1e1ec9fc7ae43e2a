/*
 * Turns keys, drops and mouse strokes into changes of the board, and keeps the preview in step
 * with them. Stamping keys write texts and then call readTextsBack, which scans them into the
 * boards; a drop does its own scan in a slightly different order. A stroke is a beginStroke, a
 * continueStroke for each move and an endStroke, which share strokeButton_ and strokeCell_. The
 * flag editing.cur splits the work: strokes change cells only while it is set, while arrow keys
 * and the hover preview act only while it is clear.
 */
#include "app/BoardEditor.h"

#include "app/EditingState.h"
#include "app/FileCommands.h"
#include "app/PaletteFrame.h"
#include "app/ToolBarStrip.h"
#include "app/WindowLook.h"
#include "core/BoardState.h"
#include "patterns/PaletteShapes.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSpinBox>

namespace vetrolia {

void BoardEditor::keyDown(const QKeyEvent &event)
{
    const ToolBarStrip &bar = p_.toolBar;
    if (!p_.editing.cur) {
        switch (event.key()) {
        case Qt::Key_Left: stepBox(bar.ColCountSpinBox, -1); break;
        case Qt::Key_Right: stepBox(bar.ColCountSpinBox, +1); break;
        case Qt::Key_Up: stepBox(bar.RowCountSpinBox, -1); break;
        case Qt::Key_Down: stepBox(bar.RowCountSpinBox, +1); break;
        default: break;
        }
    }
    const QString text = event.text();
    // Arrow and modifier keys carry no text and end here; front() needs a character to be there.
    if (text.size() != 1)
        return;
    const QChar ch = text.front();
    if (ch >= u'0' && ch <= u'4') {
        // The character's distance from '0' is the shape number: '3' gives 3. The shape is stamped
        // first and then stays chosen for the preview.
        const auto digit = static_cast<std::uint8_t>(ch.unicode() - u'0');
        stampAtSelection(StampShape(digit));
        p_.editing.utoljarabekattintottelem = digit;
        refreshPreview();
    } else if (ch == u'5') {
        p_.editing.utoljarabekattintottelem = 5;
        refreshPreview();
    } else if (ch == u'+' || ch == u'-') {
        const int by = ch == u'+' ? 1 : -1;
        // Both boxes take the same step, so width and height keep their difference until one of
        // them reaches its limit.
        stepBox(bar.ColWidthSpinBox, by);
        stepBox(bar.RowHeightSpinBox, by);
    } else if (ch == u'e') {
        emit clickEditingSwitchRequested();
    }
}

// A size box clips the hover preview anew.
void BoardEditor::stepBox(QSpinBox *box, int by)
{
    // QSpinBox clamps to its range, and at a limit the value stays put and no change signal comes,
    // hence the explicit one below. The preview comes last because it is clipped to the board's
    // size, which a handler of that signal may change.
    box->setValue(box->value() + by);
    emit spinBoxStepped(box);
    refreshPreview();
}

void BoardEditor::stampAtSelection(const PaletteShape &shape)
{
    const EditingState &e = p_.editing;
    const OrientedShape oriented(shape, e.placementOrientation);
    const BoardSize size = p_.board.size();
    for (const CellPosition cell : stampTargets(oriented.shape(), e.SelectedCellCol, e.SelectedCellRow, size))
        p_.board.Texts.set(cell.col, cell.row, OneText);
    readTextsBack();
}

void BoardEditor::readTextsBack()
{
    // The click text of the active mode has to be in place before the scan runs; with no mode, or
    // with Colors, the former value stays.
    const std::optional<DisplayMode> mode = activeDisplayMode(p_.board.Modes);
    if (mode && *mode != DisplayMode::Colors)
        p_.editing.MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
    p_.board.scanTexts();
    p_.look.reapplyDisplayMode();
}

void BoardEditor::drop(const QMimeData &data)
{
    BoardState &b = p_.board;
    if (const QString name = droppedFileName(data); !name.isEmpty())
        emit fileDropped(name);
    // A selected row of -1 means that no cell is selected, so there is nowhere to stamp.
    if (data.hasFormat(PalettePicture::MimeType) && p_.grid.selectedRow() != -1) {
        p_.palette.setHitTest(true);
        // The drag's own shape: the one pressed, whatever the hand crossed since.
        if (const PaletteShape *shape = findPaletteShape(PalettePicture::carriedTag(data)))
            stampShape(OrientedShape(*shape, p_.editing.placementOrientation).shape(),
                       {p_.editing.SelectedCellCol, p_.editing.SelectedCellRow}, b.size(), b.Texts, b.Matrix,
                       b.NewMatrix);
    }
    // Scanning has to come before the texts are emptied below, or the stamped cells would be lost.
    b.scanTexts();
    p_.palette.setHitTest(true);
    Cellatorles(b.Texts, b.size());
    const std::optional<DisplayMode> mode = activeDisplayMode(b.Modes);
    if (mode && *mode != DisplayMode::Colors) {
        p_.editing.MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
        Fomatrix_INI_Uj(b.Matrix, b.NewMatrix);
    }
    // Without this the drop would show only at the next paint, which never
    // comes while the simulation is stopped.
    p_.grid.requestRepaint();
}

// The press already selected (and so painted) the first cell; a right
// press erases its own.
void BoardEditor::beginStroke(Qt::MouseButton button, CellPosition cell)
{
    strokeButton_ = button;
    strokeCell_ = cell;
    if (button == Qt::RightButton)
        eraseLine(cell, cell);
}

void BoardEditor::continueStroke(CellPosition cell)
{
    // Joining the last position to the new one leaves no gaps when the pointer jumps several cells
    // between two events.
    if (strokeButton_ == Qt::LeftButton)
        paintLine(strokeCell_, cell);
    else if (strokeButton_ == Qt::RightButton)
        eraseLine(strokeCell_, cell);
    strokeCell_ = cell;
}

void BoardEditor::endStroke() { strokeButton_ = Qt::NoButton; }

// Each cell is selected in turn, so each is edited as a selection is: live,
// its click text written, recorded for undo.
void BoardEditor::paintLine(CellPosition from, CellPosition to)
{
    if (!p_.editing.cur)
        return;
    const std::vector<CellPosition> line = cellLine(from, to);
    // The line's first cell was selected by the press or by the previous move, so the walk starts
    // at the second. The line must hold at least one cell.
    for (auto cell = line.begin() + 1; cell != line.end(); ++cell)
        p_.grid.selectCell(cell->col, cell->row);
}

void BoardEditor::eraseLine(CellPosition from, CellPosition to)
{
    if (!p_.editing.cur)
        return;
    // Unlike painting, this includes the starting cell, so beginStroke can erase a single cell by
    // passing it as both ends. Positions outside the board are skipped.
    for (const CellPosition cell : cellLine(from, to))
        if (p_.board.size().contains(cell.col, cell.row))
            p_.board.markCellDead(cell);
    p_.grid.requestRepaint();
}

void BoardEditor::clickEditingChanged()
{
    p_.grid.setRightButtonStrokes(p_.editing.cur);
    refreshPreview();
}

std::vector<CellPosition> BoardEditor::previewOf(const PaletteShape &shape, CellPosition at) const
{
    const OrientedShape oriented(shape, p_.editing.placementOrientation);
    return stampedLiveCells(oriented.shape(), at, p_.board.size(), p_.board.Texts);
}

// A drop stamps only a palette picture, and only with a cell selected.
void BoardEditor::dragOver(const QMimeData &data)
{
    // Null both for foreign data and for a tag that matches no shape; either way the preview is
    // cleared.
    const PaletteShape *shape = data.hasFormat(PalettePicture::MimeType)
                                    ? findPaletteShape(PalettePicture::carriedTag(data))
                                    : nullptr;
    if (!shape || p_.grid.selectedRow() == -1) {
        p_.grid.clearPreview();
        return;
    }
    p_.grid.setPreview(previewOf(*shape, {p_.editing.SelectedCellCol, p_.editing.SelectedCellRow}));
}

void BoardEditor::hover(std::optional<CellPosition> cell)
{
    hovered_ = cell;
    refreshPreview();
}

void BoardEditor::refreshPreview()
{
    const std::uint8_t chosen = p_.editing.utoljarabekattintottelem;
    // The board may have shrunk since the pointer last moved, so the remembered cell is checked
    // against the present size each time.
    if (!hovered_ || p_.editing.cur || chosen >= StampShapeCount ||
        !p_.board.size().contains(hovered_->col, hovered_->row)) {
        p_.grid.clearPreview();
        return;
    }
    p_.grid.setPreview(previewOf(StampShape(chosen), *hovered_));
}

} // namespace vetrolia
