#include "app/TQLMkiszamolThread.h"

#include "app/TMainForm.h"

namespace vetrolia {

TQLMkiszamolThread::TQLMkiszamolThread(TMainForm &owner, const vetrolia::FOMATRIX &Matrix,
                                       const vetrolia::FOMATRIX &NewMatrix, bool InverzeMatrix, bool kilepes)
    : owner_(owner)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    FMatrix = Matrix;
    FNewMatrix = NewMatrix;
    FInverzeMatrix = InverzeMatrix;
    FKilepes = kilepes;
    start();
}

void TQLMkiszamolThread::run()
{
    const bool inverse = FInverzeMatrix;
    const bool exiting = FKilepes;
    TMainForm *owner = &owner_;
    QMetaObject::invokeMethod(
        owner, [owner, inverse, exiting] { owner->runGenerationStep(inverse, exiting); },
        Qt::BlockingQueuedConnection);
}

} // namespace vetrolia
