#include "app/WindowLook.h"

#include "app/CommandTable.h"
#include "app/PopulationWindow.h"
#include "app/TMainForm.h"
#include "app/ToolBarStrip.h"
#include "core/Random.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TSetForm.h"
#include "view/BoardGrid.h"

#include <QAction>
#include <QPainter>

namespace vetrolia {

void WindowLook::switchDisplayMode(DisplayMode mode)
{
    TMainForm &w = window_;
    const DisplayModeInfo &info = displayModeInfo(mode);
    if (mode != DisplayMode::Digits)
        w.Cellatorles();
    w.AllHitTestTrue();
    w.MindenClick_False();
    w.MireKlikkelt = static_cast<std::int16_t>(info.clickText);
    setDisplayMode(w.Modes, mode);
    w.CursorControl();
    Fomatrix_INI_Uj(w.Matrix, w.NewMatrix);
    w.StringGrid1->requestRepaint();
    w.ActionProgramStart = info.settingsNumber;
    w.action(QString::fromLatin1(displayModeAction(mode)))->setChecked(true);
}

void WindowLook::reapplyDisplayMode()
{
    if (const std::optional<DisplayMode> mode = activeDisplayMode(window_.Modes))
        switchDisplayMode(*mode);
}

void WindowLook::showCursor()
{
    const bool anyMode = activeDisplayMode(window_.Modes).has_value();
    window_.StringGrid1->viewport()->setCursor(window_.cur && anyMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int WindowLook::choose(int number)
{
    TMainForm &w = window_;
    const QString sheet = styleSheetOf(number);
    // A sheet sets the board's line colour as it is applied; without one the
    // lines go back to the palette's.
    if (w.styleSheet() != sheet) {
        w.StringGrid1->resetLineColor();
        if (w.styleSheet().isEmpty())
            dressPlainLook(false);
        applyStyleBook(w, number);
    }
    if (sheet.isEmpty())
        dressPlainLook(true);
    w.populationWindow().setStyleBook(number);
    return isStyleBook(number) ? number : NoStyleBook;
}

void WindowLook::dressPlainLook(bool plain)
{
    window_.toolBar().dressPlainLook(plain);
    QPalette board;
    if (plain) {
        board.setColor(QPalette::Base, PlainBoardColour);
        board.setColor(QPalette::Mid, PlainBoardLineColour);
    }
    window_.StringGrid1->setPalette(board);
}

void WindowLook::handOver(TSetForm &dialog)
{
    TMainForm &w = window_;
    dialog.setStyleBook(w.styleBook());
    // Colours stored in the settings file, up to the first one missing.
    for (int i = 0; i < ColourCount && !w.ColorString[i].empty(); ++i) {
        w.LColorMainForm[i] = HexToColor(w.ColorString[i]);
        dialog.setSampleTextColor(w.LColorMainForm[6]);
    }
    w.StringGrid1->requestRepaint();
}

void WindowLook::paintCell(QPainter &painter, int column, const QRect &bounds, int row)
{
    TMainForm &w = window_;
    w.aNewRectFMainForm = bounds.adjusted(-4, -4, 4, 4);
    if (activeDisplayMode(w.Modes) != DisplayMode::Colors || w.Modes.writesTexts())
        return;
    if (column < w.ColCount && row < w.RowCount && w.NewMatrix.alive(column, row)) {
        w.aRowColorMainForm.setColor(QColor::fromRgba(w.LColorMainForm[programRandom().Random(6)]));
        painter.fillRect(w.aNewRectFMainForm, w.aRowColorMainForm);
    }
}

} // namespace vetrolia
