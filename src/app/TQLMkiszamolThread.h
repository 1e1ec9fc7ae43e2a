// The generation step's thread: one short-lived object per timer tick.
//
// The thread computes nothing itself. It hands the step it was given to the
// thread of its receiver (the user-interface thread) and waits until it has
// run there, so the boards, the flags and the grid are only ever touched by
// one thread and need no lock. When ticks come faster than steps run, several
// of these wait at once and their steps run one after another; in which
// order is the system scheduler's choice, since each thread posts its request
// when it gets to run. Every step reads the boards as they are when it runs,
// not the copies taken at its tick. The object deletes itself once its thread
// has finished.
#pragma once

#include "core/Board.h"
#include "core/GenerationStep.h"

#include <QThread>

#include <functional>

namespace vetrolia {

class TQLMkiszamolThread : public QThread {
    Q_OBJECT

public:
    // What runs on the receiver's thread: the variant and the exit flag.
    using Step = std::function<void(StepVariant variant, bool exiting)>;

    // Copies both boards, takes the variant (InverzeMatrix: the inner cells
    // only) and the exit flag, and starts at once.
    TQLMkiszamolThread(QObject *receiver, Step step, const FOMATRIX &Matrix, const FOMATRIX &NewMatrix,
                       bool InverzeMatrix, bool kilepes);

    // The result slot; the step leaves it 0.
    int Result() const { return FResult; }

protected:
    void run() override;

private:
    // The fields of the program's design, in its order. The copies of the
    // boards are taken at the tick and kept, though the step reads the
    // boards as they are when it runs.
    FOMATRIX FNewMatrix;
    FOMATRIX FMatrix;
    bool FInverzeMatrix = false; // the inner-cells step (the check box unticked)
    bool FKilepes = false;       // the program was shutting down at the tick
    int FResult = 0;
    QObject *receiver_;
    Step step_;
};

} // namespace vetrolia
