// The generation step's thread: one short-lived object per timer tick.
//
// The thread computes nothing itself. It hands the chosen step variant to the
// user-interface thread and waits until it has run there, so the boards, the
// flags and the grid are only ever touched by one thread and need no lock.
// When ticks come faster than steps run, several of these wait at once and
// their steps run one after another in the order of their requests. The
// object deletes itself once its thread has finished.
#pragma once

#include "core/Board.h"

#include <QThread>

namespace vetrolia {

class TMainForm;

class TQLMkiszamolThread : public QThread {
    Q_OBJECT

public:
    // Copies both boards, takes the variant and the exit flag, and starts at once.
    TQLMkiszamolThread(TMainForm &owner, const vetrolia::FOMATRIX &Matrix, const vetrolia::FOMATRIX &NewMatrix,
                       bool InverzeMatrix, bool kilepes);

    int Result() const { return FResult; }

protected:
    void run() override;

private:
    vetrolia::FOMATRIX FNewMatrix;
    vetrolia::FOMATRIX FMatrix;
    bool FInverzeMatrix = false;
    bool FKilepes = false;
    int FResult = 0;
    TMainForm &owner_;
};

} // namespace vetrolia
