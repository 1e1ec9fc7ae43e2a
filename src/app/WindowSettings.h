// The window's side of the settings file "beallit.ini" in the per-user
// settings folder "Morvaki": read at start-up, written at exit.
//
// The file's format and its keeping rules are storage/SettingsFile's; here
// the values go to and come from the window's fields and controls. Settings
// problems never interrupt the user: the reason goes to standard error.
#pragma once

#include "storage/SettingsFile.h"

#include <QString>

namespace vetrolia {

class TMainForm;

// Sets IniFilePath and IniFile and makes the folder (and its parents).
// Throws std::runtime_error, with the system's reason, when it cannot.
void setUpSettingsFolder(TMainForm &window);

// Applies the stored settings (IniOlvasas). False when the file cannot be
// read (missing, unreadable, not a regular file, too large) or could not be
// kept byte for byte at exit (NUL bytes, UTF-16): it then counts as absent.
bool readWindowSettings(TMainForm &window);

// Writes the window's settings into the file, keeping every other byte of
// it (IniIras). A file that cannot be read whole and kept is left alone,
// with a word on standard error unless start-up said the same already.
void writeWindowSettings(TMainForm &window);

// Makes a call of exit() while the window still exists write its settings
// first, from the window's state in memory and without asking the display
// anything. That is how Qt's X11 platform ends the program when the X server
// goes away (exit(1) with "The X11 connection broke"), past the close path.
// Only on the window's own thread, where nothing else is changing the window
// at that moment; the last window given is the one written.
void writeWindowSettingsAtAbruptExit(TMainForm &window);

// The values the settings file stores, as the window holds them now.
Settings currentSettings(const TMainForm &window);

} // namespace vetrolia
