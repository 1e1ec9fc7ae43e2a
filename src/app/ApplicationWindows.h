// The program's three windows, created in their start-up order: the main
// window, the settings dialog (whose start-up starts the simulation) and the
// about box. Shared by the program's entry, the tests and the benchmarks.
#pragma once

#include "TMainForm.h"

#include <memory>

// Throws std::runtime_error when the main window cannot start (settings folder).
std::unique_ptr<TMainForm> createApplicationWindows();
