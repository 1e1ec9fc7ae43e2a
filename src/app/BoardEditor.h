// Editing the board from the window: the board's keys, stamps at the
// selected cell, and drops of palette pictures and files.
//
// Stamps and drops reach the boards through the grid's texts: they write "1"
// into cells, then one scan of the visible board makes those cells live and
// records them for undo (core/TextScan). The rules of a click edit, a clear
// and an undo are core/BoardState's; this class decides when they apply.
#pragma once

class QKeyEvent;
class QMimeData;

namespace vetrolia {

class TMainForm;
struct PaletteShape;

class BoardEditor {
public:
    explicit BoardEditor(TMainForm &window) : window_(window) {}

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

private:
    TMainForm &window_;
};

} // namespace vetrolia
