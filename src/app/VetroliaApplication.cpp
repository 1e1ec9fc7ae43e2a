#include "VetroliaApplication.h"

#include "ProgramIcon.h"

#include <QStyleFactory>

#include <exception>
#include <iostream>

// The style sheets of the visual styles are drawn over Fusion, so every
// platform shows the same looks.
VetroliaApplication::VetroliaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setWindowIcon(programIcon());
}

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
