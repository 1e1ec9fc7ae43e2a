// Small helpers shared by the widget tests.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// Delivers every pending event, deferred deletes included.
inline void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
