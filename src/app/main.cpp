#include "Version.h"
#include "app/ApplicationWindows.h"
#include "app/TerminationSignals.h"
#include "app/VetroliaApplication.h"
#include "app/WindowSettings.h"
#include "core/Random.h"
#include "storage/FileIO.h"

#include <csignal>
#include <exception>
#include <iostream>

int main(int argc, char *argv[])
{
    using namespace vetrolia;
    reportFailedWritesAsErrors();
    VetroliaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vetrolia"));
    QApplication::setApplicationVersion(QStringLiteral(VETROLIA_VERSION));
    // Ties the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.morvaki.Vetrolia"));

    // Watched before the windows exist, so a request during start-up waits
    // for the event loop instead of ending the program unsaved; it outlives
    // the window, so one during the final write is absorbed too.
    std::unique_ptr<TerminationSignals> termination;
    std::unique_ptr<TMainForm> MainForm;
    try {
        termination = std::make_unique<TerminationSignals>();
        MainForm = createApplicationWindows();
    } catch (const std::exception &e) {
        std::cerr << "vetrolia: " << e.what() << std::endl;
        return 1;
    }
    // Ended from outside, the program closes the way the Exit command closes it.
    QObject::connect(termination.get(), &TerminationSignals::received, MainForm.get(),
                     &TMainForm::ExitActionExecute);
    // A session manager ending the session asks for the user's data first,
    // and may not wait for the close that follows.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, MainForm.get(), &TMainForm::IniIras);
    writeSettingsAtAbruptExit(*MainForm, [window = MainForm.get()] { window->IniIras(); });

    programRandom().seedFromClock();
    showApplicationWindows(*MainForm, QApplication::arguments());
    const int status = QApplication::exec();
    MainForm.reset(); // writes the settings
    return status;
}
