#include "Version.h"
#include "app/ApplicationWindows.h"
#include "app/VetroliaApplication.h"
#include "core/Random.h"
#include "storage/FileIO.h"

#include <exception>
#include <iostream>

int main(int argc, char *argv[])
{
    using namespace vetrolia;
    treatFileSizeLimitAsWriteError();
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
    programRandom().seedFromClock();
    MainForm->show();
    const int status = QApplication::exec();
    MainForm.reset(); // writes the settings
    return status;
}
