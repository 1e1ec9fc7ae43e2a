// The program's three windows, created in their start-up order: the main
// window, the settings dialog (whose start-up starts the simulation) and the
// about box. Shared by the program's entry, the tests and the benchmarks.
#pragma once

#include "app/TMainForm.h"

#include <QStringList>

#include <iostream>
#include <memory>

namespace vetrolia {

// Throws std::runtime_error when the main window cannot start (settings folder).
std::unique_ptr<TMainForm> createApplicationWindows();

// Shows the main window and, once the event loop runs, opens the file named
// on the command line (`vetrolia FILE`) exactly as Open does. arguments: the
// program's name and what QApplication left after taking its own options
// (-platform, -style, ...); a relative name is taken from the working folder.
// The window has one board: names after the first are not opened, and err
// says so.
void showApplicationWindows(TMainForm &MainForm, const QStringList &arguments, std::ostream &err = std::cerr);

} // namespace vetrolia
