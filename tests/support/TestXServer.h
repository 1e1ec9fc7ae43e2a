// The X server a test command started for the tests that need a real one
// (scripts/with-window-manager names it in VETROLIA_TEST_DISPLAY). Those
// tests move the pointer, take the clipboard and show windows, so they run
// there only: never on the desktop of a developer who runs ctest from it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <string>

// Empty when DISPLAY is the test command's own server; else why the tests skip.
inline std::string whyNoTestXServer()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "needs an X server: run it through scripts/with-window-manager (ctest does)";
    if (display != qgetenv("VETROLIA_TEST_DISPLAY"))
        return "DISPLAY " + display.toStdString() +
               " is not an X server the test command started (VETROLIA_TEST_DISPLAY); "
               "run it through scripts/with-window-manager (ctest does)";
    return {};
}
