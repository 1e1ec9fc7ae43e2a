// The toolbar: the board's size, cell size and speed boxes, the command
// buttons, the feedback check box and the generation counter.
//
// The controls left of the counter lie at their designed places on a strip
// that scrolls sideways while the window is too narrow to show them all. The
// counter stands at the toolbar's right end while the whole strip fits beside
// it; in a narrower window it moves to the status bar's right end, so it
// never hides a control or a caption. The strip is see-through, so the group
// box the styles dress shows behind it, and it takes no focus: scrolling it
// leaves the focus on the board.
#pragma once

#include <QRect>

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace vetrolia {

class ToolBarStrip {
public:
    static constexpr int Height = 40;

    // Builds the toolbar's widgets under parent; the window places ToolBar1.
    explicit ToolBarStrip(QWidget *parent);

    QWidget *ToolBar1;
    QGroupBox *GroupBox1;
    QSpinBox *ColCountSpinBox;
    QSpinBox *RowCountSpinBox;
    QSpinBox *ColWidthSpinBox;
    QSpinBox *RowHeightSpinBox;
    QSpinBox *Timer1SpinBox;
    QCheckBox *InverseCheckBox;
    QLabel *IteraciosLabel;

    // The scrolling strip the command buttons go on.
    QWidget *strip() const;
    // The counter's place in the status bar, for a window too narrow to show
    // it beside the strip; the window adds it to its status bar.
    QWidget *statusBarCounter() const { return statusBarCounter_; }
    // Whether the counter stands in the status bar now.
    bool counterInStatusBar() const;
    // Gives the captions the texts of the language in use.
    void retranslate();
    // Places the counter and the strip for the toolbar's present width.
    void place();
    // Shows the generation counter's value; a count that needs more room
    // than the counter keeps for it moves the counter.
    void showGeneration(long long count);
    // The plain look's own touches on the counter, on or off.
    void dressPlainLook(bool plain);

private:
    void buildStrip();
    void buildCounter();
    void moveCounter(bool toStatusBar);
    int stripEnd(bool seen) const;
    int counterWidth() const;
    int countRoom() const;

    static constexpr int MinimumCountDigits = 7;
    int countDigits_ = MinimumCountDigits; // the digits the counter keeps room for
    QScrollArea *scroller_ = nullptr;
    QLabel *generationLabel_ = nullptr; // the counter's caption "Generáció"
    QWidget *statusBarCounter_ = nullptr; // holds the caption and the count in a narrow window
};

} // namespace vetrolia
