// The program's three windows, created in their start-up order: the main
// window, the settings dialog (whose start-up starts the simulation) and the
// about box. Shared by the program's entry, the tests and the benchmarks.
#pragma once

#include "app/TMainForm.h"

#include <memory>

namespace vetrolia {

// Throws std::runtime_error when the main window cannot start (settings folder).
std::unique_ptr<TMainForm> createApplicationWindows();

} // namespace vetrolia
