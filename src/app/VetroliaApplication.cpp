#include "app/VetroliaApplication.h"

#include "dialogs/ProgramIcon.h"

#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <exception>
#include <iostream>

namespace vetrolia {

// The style sheets of the visual styles are drawn over Fusion, so every
// platform shows the same looks.
VetroliaApplication::VetroliaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setWindowIcon(programIcon());
    // The program speaks Hungarian whatever the system's language, and so do
    // Qt's own dialogs, buttons and context menus once their translation is
    // loaded; without the file they stay English and everything else works.
    auto *qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;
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
