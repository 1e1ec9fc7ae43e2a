// The two views for learning the rules, both off at start-up: each cell's
// neighbour count ("Szomszédszámok", N) and the next generation marked on
// the board before it happens ("Következő generáció", K).
//
// Neither changes a board, a text, the counter or the random draws. They are
// worked out from the board the grid paints, each time it paints, so they
// follow every change of the board (edits, stamps, pastes, loads, presets,
// generations, steps through the history) without being told of any: the
// counts as the current variant counts them, the marks by a step of the
// current variant and rule on a copy, which is the step a tick runs.
//
// The status bar keeps a legend while the marks show, and says why the
// counts do not while the cells are too small to read them. While the timer
// runs faster than the screen shows generations, working the notes out for
// every paint would slow the simulation down; they hide then, and come back
// when the timer stops or slows down.

// The timer's interval below which the notes hide while it runs.
inline constexpr int NotesMinimumIntervalMs = 16;
#pragma once

#include "core/Board.h"
#include "core/GenerationStep.h"
#include "core/NeighbourCounts.h"
#include "core/Rule.h"
#include "view/CellNotes.h"

#include <QObject>

#include <functional>

class QLabel;
class QTimer;

namespace vetrolia {

class BoardGrid;

class BoardNotes : public QObject {
public:
    // The board painted, and the variant and rule the next step will take.
    struct Source {
        std::function<const FOMATRIX &()> board;
        std::function<BoardSize()> size;
        std::function<StepVariant()> variant;
        std::function<LifeRule()> rule;
        // Whether the timer runs faster than NotesMinimumIntervalMs.
        std::function<bool()> runningFast;
    };
    BoardNotes(BoardGrid &grid, QLabel &label, Source source);

    void showCounts(bool on);
    void showMarks(bool on);
    bool countsShown() const { return counts_; }
    bool marksShown() const { return marks_; }

    // Sets the status bar's text again, in the language in use.
    void retranslate();
    // The notes as the grid gets them: worked out anew from the board.
    CellNotes notes();

private:
    void update();
    void updateLabel();

    BoardGrid &grid_;
    QLabel &label_;
    Source source_;
    bool counts_ = false;
    bool marks_ = false;
    bool countsReadable_ = true;
    bool hiddenWhileFast_ = false;
    QTimer *fastWatch_ = nullptr; // while hidden: looks whether the timer has stopped or slowed down
    NeighbourCounts counted_{};
    FOMATRIX now_;
    FOMATRIX next_;
};

} // namespace vetrolia
