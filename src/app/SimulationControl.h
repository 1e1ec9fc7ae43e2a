// The running simulation: the step threads the timer starts, one per tick,
// and the shutdown that lets them all finish.
//
// Each tick starts a TQLMkiszamolThread that hands the window's step back to
// the user-interface thread and waits for it (see TQLMkiszamolThread.h). The
// control keeps the set of threads still alive: the window must not go away
// while one of them waits for it, so shutdown drains the set first, with a
// deadline, delivering deferred deletes as it goes. Waiting on a thread from
// the user-interface thread would deadlock, and destroying a running thread
// aborts; draining does neither.
#pragma once

#include "core/Board.h"
#include "core/GenerationStep.h"

#include <QObject>

#include <functional>
#include <unordered_set>

namespace vetrolia {

class SimulationControl : public QObject {
public:
    using Step = std::function<void(StepVariant variant, bool exiting)>;

    // step runs on the thread of window, once per started thread.
    SimulationControl(QObject *window, Step step);

    // Starts one step thread on copies of the boards.
    void startStep(const FOMATRIX &Matrix, const FOMATRIX &NewMatrix, StepVariant variant, bool exiting);
    // Runs the step here and counts it.
    void runStep(StepVariant variant, bool exiting);

    quint64 stepsComputed() const { return stepsComputed_; }
    std::size_t pendingSteps() const { return liveThreads_.size(); }
    // Steps started whose generation has not been computed yet: the ticks
    // the generation counter has counted ahead of the board.
    long long owedSteps() const { return owed_; }
    // The steps started so far compute nothing when their turn comes: the
    // board was put back to an earlier state, which they must not move on.
    void discardPending();
    // Lets pending steps finish (with a deadline); true when none is left.
    bool drain(int deadlineMs);

private:
    QObject *window_;
    Step step_;
    std::unordered_set<QObject *> liveThreads_;
    quint64 stepsComputed_ = 0;
    long long owed_ = 0;
    quint64 epoch_ = 0; // raised by discardPending; a step of an older epoch is skipped
};

} // namespace vetrolia
