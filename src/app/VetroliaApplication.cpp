#include "VetroliaApplication.h"

#include <exception>
#include <iostream>

VetroliaApplication::VetroliaApplication(int &argc, char **argv) : QApplication(argc, argv) {}

VetroliaApplication *VetroliaApplication::instance()
{
    return qobject_cast<VetroliaApplication *>(QCoreApplication::instance());
}

bool VetroliaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportException(e.what());
    } catch (...) {
        reportException("unknown exception");
    }
    return false;
}

void VetroliaApplication::reportException(const char *what)
{
    std::cerr << "vetrolia: unhandled error: " << what << std::endl;
    if (!exceptionHandler_)
        return;
    try {
        exceptionHandler_();
    } catch (...) {
        // The handler only stops a timer and closes a window; if even that
        // fails there is nothing better left to do than to carry on closing.
    }
}
