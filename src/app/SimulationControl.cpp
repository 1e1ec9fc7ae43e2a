#include "app/SimulationControl.h"

#include "app/TQLMkiszamolThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <exception>
#include <iostream>

namespace vetrolia {

SimulationControl::SimulationControl(QObject *window, Step step)
    : QObject(window), window_(window), step_(std::move(step))
{
}

void SimulationControl::startStep(const FOMATRIX &Matrix, const FOMATRIX &NewMatrix, StepVariant variant,
                                  bool exiting)
{
    ++owed_;
    auto *thread = new TQLMkiszamolThread(
        window_,
        // The thread tells the two bounded variants apart by its check-box
        // flag; the torus travels with the step itself.
        [this, epoch = epoch_, variant](StepVariant v, bool ex) {
            if (epoch != epoch_)
                return;
            --owed_;
            runStep(variant == StepVariant::Torus ? variant : v, ex);
        },
        Matrix, NewMatrix, variant == StepVariant::Inner, exiting);
    liveThreads_.insert(thread);
    connect(thread, &QObject::destroyed, this, [this](QObject *gone) { liveThreads_.erase(gone); });
}

// A failing step ends only itself: the next tick starts from the boards as
// they are. The reason goes to standard error, as nothing on screen asked for it.
void SimulationControl::runStep(StepVariant variant, bool exiting)
{
    try {
        step_(variant, exiting);
        ++stepsComputed_;
    } catch (const std::exception &e) {
        std::cerr << "Vetrolia: a generation step failed: " << e.what() << std::endl;
    }
}

void SimulationControl::discardPending()
{
    ++epoch_;
    owed_ = 0;
}

bool SimulationControl::drain(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!liveThreads_.empty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return liveThreads_.empty();
}

} // namespace vetrolia
