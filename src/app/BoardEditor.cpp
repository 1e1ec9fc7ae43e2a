#include "app/BoardEditor.h"

#include "app/FileCommands.h"
#include "app/TMainForm.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSpinBox>

namespace vetrolia {

namespace {

// Both the box's own change handling and the handler run, as the handler
// must run even when the box is already at its limit.
void stepBox(TMainForm &w, QSpinBox *box, int by, void (TMainForm::*handler)())
{
    box->setValue(box->value() + by);
    (w.*handler)();
}

} // namespace

void BoardEditor::keyDown(const QKeyEvent &event)
{
    TMainForm &w = window_;
    if (!w.cur) {
        switch (event.key()) {
        case Qt::Key_Left: stepBox(w, w.ColCountSpinBox, -1, &TMainForm::ColCountSpinBoxChange); break;
        case Qt::Key_Right: stepBox(w, w.ColCountSpinBox, +1, &TMainForm::ColCountSpinBoxChange); break;
        case Qt::Key_Up: stepBox(w, w.RowCountSpinBox, -1, &TMainForm::RowCountSpinBoxChange); break;
        case Qt::Key_Down: stepBox(w, w.RowCountSpinBox, +1, &TMainForm::RowCountSpinBoxChange); break;
        default: break;
        }
    }
    const QString text = event.text();
    if (text.size() != 1)
        return;
    const QChar ch = text.front();
    if (ch >= u'0' && ch <= u'4') {
        const auto digit = static_cast<std::uint8_t>(ch.unicode() - u'0');
        stampAtSelection(StampShape(digit));
        w.utoljarabekattintottelem = digit;
    } else if (ch == u'5') {
        w.utoljarabekattintottelem = 5;
    } else if (ch == u'+' || ch == u'-') {
        const int by = ch == u'+' ? 1 : -1;
        stepBox(w, w.ColWidthSpinBox, by, &TMainForm::ColWidthSpinBoxChange);
        stepBox(w, w.RowHeightSpinBox, by, &TMainForm::RowHeightSpinBoxChange);
    } else if (ch == u'e') {
        w.ActionClickEnableExecute();
    }
}

void BoardEditor::stampAtSelection(const PaletteShape &shape)
{
    TMainForm &w = window_;
    for (const CellPosition cell : stampTargets(shape, w.SelectedCellCol, w.SelectedCellRow, w.boardSize()))
        w.Texts.set(cell.col, cell.row, OneText);
    w.Kozos_Dolgok();
}

void BoardEditor::readTextsBack()
{
    TMainForm &w = window_;
    const std::optional<DisplayMode> mode = activeDisplayMode(w.Modes);
    if (mode && *mode != DisplayMode::Colors)
        w.MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
    w.board.scanTexts();
    w.reapplyDisplayMode();
}

void BoardEditor::drop(const QMimeData &data)
{
    TMainForm &w = window_;
    if (const QString name = droppedFileName(data); !name.isEmpty())
        w.DatFileBetoltes(name);
    if (data.hasFormat(PalettePicture::MimeType) && w.StringGrid1->selectedRow() != -1) {
        w.AllHitTestTrue();
        // The drag's own shape: the one pressed, whatever the hand crossed since.
        if (const PaletteShape *shape = findPaletteShape(PalettePicture::carriedTag(data)))
            stampShape(*shape, {w.SelectedCellCol, w.SelectedCellRow}, w.boardSize(), w.Texts, w.Matrix,
                       w.NewMatrix);
    }
    w.board.scanTexts();
    w.AllHitTestTrue();
    w.Cellatorles();
    const std::optional<DisplayMode> mode = activeDisplayMode(w.Modes);
    if (mode && *mode != DisplayMode::Colors) {
        w.MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
        Fomatrix_INI_Uj(w.Matrix, w.NewMatrix);
    }
    // Without this the drop would show only at the next paint, which never
    // comes while the simulation is stopped.
    w.StringGrid1->requestRepaint();
}

} // namespace vetrolia
