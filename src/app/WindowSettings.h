// The window's side of the settings file "beallit.ini" in the per-user
// settings folder "Morvaki": found at start-up, read then, written as the
// window closes.
//
// The file's format and its keeping rules are storage/SettingsFile's; the
// window gathers and applies the values (TMainForm::IniOlvasas, IniIras).
// Settings problems never interrupt the user: the reason goes to standard
// error, and the window also shows a problem found at start-up in its
// status bar (see the error policy in Desktop.h).
#pragma once

#include "storage/SettingsFile.h"

#include <QString>

#include <functional>

class QObject;

namespace vetrolia {

struct SettingsLocation {
    QString folder; // IniFilePath
    QString file;   // IniFile
};

// Finds the settings folder and file and makes the folder (and its parents).
// Throws std::runtime_error, with the system's reason, when it cannot.
SettingsLocation setUpSettingsFolder();

// What start-up finds in the settings file.
struct StoredSettings {
    // Whether the file was there and usable; false: the first start's values apply.
    bool usable = false;
    // Why a file that is there cannot be used, nor kept byte for byte at exit
    // (unreadable, not a regular file, too large, NUL bytes, UTF-16); empty
    // when it can, or is missing. Reported on standard error already.
    QString problem;
    SettingsReadResult read;
    ExtraSettings extra; // our own settings, their defaults when the file is not usable
};

// Reads the file over the values the window holds now.
StoredSettings readWindowSettings(const QString &file, const Settings &current);

// Writes the values into the file, keeping every other byte of it. A file
// that cannot be read whole and kept is left alone, with a word on standard
// error unless start-up gave the same reason already (reportedAtStart).
void writeWindowSettings(const QString &file, const Settings &values, const ExtraSettings &extra,
                         const QString &reportedAtStart);

// Makes a call of exit() while the window still exists run write first, on
// the window's state in memory and without asking the display anything.
// That is how Qt's X11 platform ends the program when the X server goes away
// (exit(1) with "The X11 connection broke"), past the close path. Only on
// the window's own thread, where nothing else is changing the window at that
// moment; the last window given is the one written.
void writeSettingsAtAbruptExit(QObject &window, std::function<void()> write);

} // namespace vetrolia
