// Editing the board from the window: the board's keys, stamps at the
// selected cell, and drops of palette pictures and files.
//
// Stamps and drops reach the boards through the grid's texts: they write "1"
// into cells, then one scan of the visible board makes those cells live and
// records them for undo (BoardState::scanTexts). The rules of a click edit, a
// clear and an undo are core/BoardState's; this class decides when they
// apply. What belongs to the window (loading a dropped file, switching click
// editing) it asks for with a signal.
#pragma once

#include <QObject>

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

    Parts p_;
};

} // namespace vetrolia
