/*
 * Starts a thread that has its step run on the receiver's thread and waits for the end.
 */
#include "app/TQLMkiszamolThread.h"

namespace vetrolia {

TQLMkiszamolThread::TQLMkiszamolThread(QObject *receiver, Step step, const FOMATRIX &Matrix,
                                       const FOMATRIX &NewMatrix, bool InverzeMatrix, bool kilepes)
    : receiver_(receiver), step_(std::move(step))
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    FMatrix = Matrix;
    FNewMatrix = NewMatrix;
    FInverzeMatrix = InverzeMatrix;
    FKilepes = kilepes;
    // Comes last, since run() may read the fields from the new thread at once.
    start();
}

void TQLMkiszamolThread::run()
{
    // Deadlocks if the receiver lives on this very thread.
    QMetaObject::invokeMethod(
        receiver_, [this] { step_(FInverzeMatrix ? StepVariant::Inner : StepVariant::All, FKilepes); },
        Qt::BlockingQueuedConnection);
}

} // namespace vetrolia
