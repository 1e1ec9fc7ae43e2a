/*
 * Works out the neighbour counts and next-generation marks whenever the grid paints, and keeps the
 * status label in line with them. Switching a view on hands the grid a callback to notes();
 * switching both off hands it an empty one. notes() also notices changes of cell size and speed,
 * and has the label updated after the paint.
 */
#include "app/BoardNotes.h"

#include "core/CellText.h"
#include "core/DisplayModes.h"
#include "core/Random.h"
#include "view/BoardGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace vetrolia {

namespace {

// The shorter side decides: a cell 20 wide and 8 high is judged by 8. Without columns there is no
// width to ask for, and the cells pass as readable.
bool cellsReadable(const BoardGrid &grid)
{
    return grid.columnCount() == 0 ||
           std::min(grid.columnWidth(0), grid.rowHeight()) >= MinCountCellSize;
}

} // namespace

// How often a hidden view looks whether the timer has stopped or slowed down.
constexpr int FastWatchMs = 200;

BoardNotes::BoardNotes(BoardGrid &grid, QLabel &label, Source source)
    : grid_(grid), label_(label), source_(std::move(source)), fastWatch_(new QTimer(this))
{
    fastWatch_->setInterval(FastWatchMs);
    connect(fastWatch_, &QTimer::timeout, this, [this] {
        if (source_.runningFast())
            return;
        fastWatch_->stop();
        // A stopped simulation causes no paint by itself, so one is requested; it runs notes()
        // again, which brings the notes back.
        grid_.requestRepaint();
    });
}

void BoardNotes::showCounts(bool on)
{
    counts_ = on;
    update();
}

void BoardNotes::showMarks(bool on)
{
    marks_ = on;
    update();
}

void BoardNotes::update()
{
    if (counts_ || marks_)
        grid_.setCellNotes([this] { return notes(); });
    else
        grid_.setCellNotes({});
    countsReadable_ = cellsReadable(grid_);
    updateLabel();
}

void BoardNotes::retranslate() { updateLabel(); }

void BoardNotes::updateLabel()
{
    QStringList parts;
    if (marks_)
        parts << QCoreApplication::translate("BoardNotes", "○ születik, × elhal");
    if (counts_ && !countsReadable_)
        parts << QCoreApplication::translate("BoardNotes", "A szomszédszámok %1 képpontos cellától látszanak")
                     .arg(MinCountCellSize);
    if ((counts_ || marks_) && hiddenWhileFast_)
        parts << QCoreApplication::translate("BoardNotes", "gyors futás közben rejtve");
    label_.setText(parts.join(QStringLiteral("; ")));
    label_.setVisible(!parts.isEmpty());
}

CellNotes BoardNotes::notes()
{
    // The cell size changes by many routes (the boxes, zoom, settings); the
    // paint that follows each of them finds it out here.
    const bool readable = cellsReadable(grid_);
    const bool fast = source_.runningFast();
    if (readable != countsReadable_ || fast != hiddenWhileFast_) {
        countsReadable_ = readable;
        hiddenWhileFast_ = fast;
        // This runs inside a paint, where changing the label could disturb the layout, so the
        // update waits for the event loop. The flags are stored first, so the next paint does not
        // queue it again.
        QMetaObject::invokeMethod(this, [this] { updateLabel(); }, Qt::QueuedConnection);
    }
    if (fast) {
        // Starting an active QTimer restarts its interval; paints coming faster than that would
        // put the check off forever.
        if (!fastWatch_->isActive())
            fastWatch_->start();
        return {};
    }
    const FOMATRIX &board = source_.board();
    CellNotes notes;
    if (counts_) {
        counted_ = neighbourCounts(board, source_.size(), source_.variant());
        // The notes point at members rather than locals, so they stay valid after the return,
        // until the next call overwrites them.
        notes.counts = &counted_;
        notes.counted = &board;
    }
    if (marks_) {
        // Without a display mode the step writes no text and draws nothing
        // from the program's random generator.
        now_ = board;
        next_ = board;
        FOMATRIX matrix = board;
        CellTexts texts;
        RandomGenerator random;
        StepContext ctx{matrix, next_, texts, source_.size(), DisplayModes{}, false, random, source_.rule()};
        runStep(source_.variant(), ctx);
        notes.now = &now_;
        notes.next = &next_;
    }
    return notes;
}

} // namespace vetrolia
