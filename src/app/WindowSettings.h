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
// read (missing, unreadable, not a regular file, too large).
bool readWindowSettings(TMainForm &window);

// Writes the window's settings into the file, keeping every other byte of
// it (IniIras). A file that cannot be read whole and kept is left alone.
void writeWindowSettings(TMainForm &window);

// The values the settings file stores, as the window holds them now.
Settings currentSettings(const TMainForm &window);

} // namespace vetrolia
