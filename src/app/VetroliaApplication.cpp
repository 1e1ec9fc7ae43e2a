#include "app/VetroliaApplication.h"

#include "app/ProgramLanguage.h"
#include "dialogs/ProgramIcon.h"

#include <QStyleFactory>

#include <exception>
#include <iostream>

namespace vetrolia {

// The style sheets of the visual styles are drawn over Fusion, so every
// platform shows the same looks.
VetroliaApplication::VetroliaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setWindowIcon(programIcon());
    // Hungarian whatever the system's language, until the settings say otherwise.
    installLanguage(Language::Hungarian);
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

} // namespace vetrolia
