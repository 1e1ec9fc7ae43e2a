#include "ApplicationWindows.h"
#include "FileIO.h"
#include "Random.h"
#include "Version.h"
#include "VetroliaApplication.h"

#include <exception>
#include <iostream>

int main(int argc, char *argv[])
{
    vetrolia::treatFileSizeLimitAsWriteError();
    VetroliaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vetrolia"));
    QApplication::setApplicationVersion(QStringLiteral(VETROLIA_VERSION));
    // Ties the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.morvaki.Vetrolia"));

    std::unique_ptr<TMainForm> MainForm;
    try {
        MainForm = createApplicationWindows();
    } catch (const std::exception &e) {
        std::cerr << "vetrolia: " << e.what() << std::endl;
        return 1;
    }
    vetrolia::programRandom().seedFromClock();
    MainForm->show();
    const int status = QApplication::exec();
    MainForm.reset(); // writes the settings
    return status;
}
