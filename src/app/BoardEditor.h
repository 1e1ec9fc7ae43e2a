// Editing the board from the window: the board's keys, stamps at the
// selected cell, drops of palette pictures and files, strokes drawn with the
// mouse, and the preview of where a placement would land.
//
// Stamps and drops reach the boards through the grid's texts: they write "1"
// into cells, then one scan of the visible board makes those cells live and
// records them for undo (BoardState::scanTexts). The rules of a click edit, a
// clear and an undo are core/BoardState's; this class decides when they
// apply. What belongs to the window (loading a dropped file, switching click
// editing) it asks for with a signal.
//
// With click editing on, a left stroke paints: the selection walks the line
// of cells from each pointer position to the next, and every cell it enters
// is click-edited as a selection always is. A right stroke erases the cells
// along its lines. Stamps, drops and pastes take the shape turned and
// mirrored as the editing state says; the preview shows the cells one would
// leave live: a palette drag's shape at the selected cell, and, with click
// editing off and a small shape chosen, that shape at the cell under the
// pointer, where a click would stamp it.
#pragma once

#include "core/Board.h"

#include <QObject>

#include <optional>

class QKeyEvent;
class QMimeData;
class QSpinBox;

namespace vetrolia {

class BoardGrid;
class BoardState;
class PaletteFrame;
class ToolBarStrip;
class WindowLook;
struct EditingState;
struct PaletteShape;

class BoardEditor : public QObject {
    Q_OBJECT

public:
    struct Parts {
        BoardState &board;
        EditingState &editing;
        BoardGrid &grid;
        ToolBarStrip &toolBar;
        WindowLook &look;
        PaletteFrame &palette;
    };
    BoardEditor(const Parts &parts, QObject *parent) : QObject(parent), p_(parts) {}

    // Without click editing the arrows resize the board; the digits 0..4
    // stamp a small shape and choose it for clicks, 5 chooses none; + and -
    // zoom; "e" switches click editing.
    void keyDown(const QKeyEvent &event);
    // Writes "1" into the shape's cells at the selected cell, then reads the texts back.
    void stampAtSelection(const PaletteShape &shape);
    // Reads the texts into the boards and switches to the active mode again (Kozos_Dolgok).
    void readTextsBack();
    // A dropped file loads; a palette picture stamps its shape at the selected
    // cell; then the texts are read into the boards and emptied, and the text
    // modes take the board as it now stands.
    void drop(const QMimeData &data);

    // A stroke of the grid (see BoardGrid): painting or erasing with click editing on.
    void beginStroke(Qt::MouseButton button, CellPosition cell);
    void continueStroke(CellPosition cell);
    void endStroke();

    // Click editing was switched: right strokes erase only while it is on.
    void clickEditingChanged();
    // The preview of a drag over the board; the grid clears it as the drag leaves or drops.
    void dragOver(const QMimeData &data);
    // The cell under the pointer, or none.
    void hover(std::optional<CellPosition> cell);
    // Shows the hover preview again after what it depends on changed: the
    // chosen shape, the orientation, click editing, the board's size.
    void refreshPreview();

signals:
    // A key stepped one of the toolbar's size boxes: the window runs the
    // box's change handler, which must run even when the box was at its limit.
    void spinBoxStepped(QSpinBox *box);
    // A file was dropped on the board: the window loads it.
    void fileDropped(const QString &fileName);
    // The "e" key: the window switches click editing.
    void clickEditingSwitchRequested();

private:
    void stepBox(QSpinBox *box, int by);
    void paintLine(CellPosition from, CellPosition to);
    void eraseLine(CellPosition from, CellPosition to);
    std::vector<CellPosition> previewOf(const PaletteShape &shape, CellPosition at) const;

    Parts p_;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    CellPosition strokeCell_;
    std::optional<CellPosition> hovered_;
};

} // namespace vetrolia
