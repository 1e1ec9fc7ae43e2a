/*
 * Applies a display mode or a style book to the window parts it holds by reference. A mode switch
 * rewrites the mode flags first and then brings the cursor, the repaint and the checked action in
 * line with them. Choosing a style book compares the wanted sheet with the worn one, so the plain
 * look comes off before a sheet goes on and returns when there is none.
 */
#include "app/WindowLook.h"

#include "app/CommandTable.h"
#include "app/EditingState.h"
#include "app/PaletteFrame.h"
#include "app/PopulationWindow.h"
#include "app/ToolBarStrip.h"
#include "core/BoardState.h"
#include "dialogs/StyleBooks.h"
#include "view/BoardGrid.h"

#include <QAction>
#include <QMainWindow>

namespace vetrolia {

void WindowLook::switchDisplayMode(DisplayMode mode)
{
    BoardState &board = p_.board;
    const DisplayModeInfo &info = displayModeInfo(mode);
    if (mode != DisplayMode::Digits)
        Cellatorles(board.Texts, board.size());
    p_.palette.setHitTest(true);
    MindenClick_False(board.Modes);
    p_.editing.MireKlikkelt = static_cast<std::int16_t>(info.clickText);
    setDisplayMode(board.Modes, mode);
    // Has to follow setDisplayMode, because it reads the active mode back from the flags.
    showCursor();
    Fomatrix_INI_Uj(board.Matrix, board.NewMatrix);
    p_.grid.requestRepaint();
    p_.actionProgramStart = info.settingsNumber;
    p_.window.findChild<QAction *>(QString::fromLatin1(displayModeAction(mode)), Qt::FindDirectChildrenOnly)
        ->setChecked(true);
}

void WindowLook::reapplyDisplayMode()
{
    if (const std::optional<DisplayMode> mode = activeDisplayMode(p_.board.Modes))
        switchDisplayMode(*mode);
}

void WindowLook::showCursor()
{
    const bool anyMode = activeDisplayMode(p_.board.Modes).has_value();
    p_.grid.viewport()->setCursor(p_.editing.cur && anyMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int WindowLook::choose(int number)
{
    QMainWindow &window = p_.window;
    const QString sheet = styleSheetOf(number);
    // A sheet sets the board's line colour as it is applied; without one the
    // lines go back to the palette's.
    if (window.styleSheet() != sheet) {
        p_.grid.resetLineColor();
        if (window.styleSheet().isEmpty())
            dressPlainLook(false);
        applyStyleBook(window, number);
    }
    // Stands outside the change test: at a start without a book both sheets are empty, and the
    // plain look must still be put on.
    if (sheet.isEmpty())
        dressPlainLook(true);
    p_.population.setStyleBook(number);
    return isStyleBook(number) ? number : NoStyleBook;
}

void WindowLook::dressPlainLook(bool plain)
{
    p_.toolBar.dressPlainLook(plain);
    // A fresh palette sets no colour itself, so giving it to the grid drops the plain colours.
    QPalette board;
    if (plain) {
        board.setColor(QPalette::Base, PlainBoardColour);
        board.setColor(QPalette::Mid, PlainBoardLineColour);
    }
    p_.grid.setPalette(board);
}

} // namespace vetrolia
