// The window's file commands: loading a board file (Open, Drop), saving the
// board, and the help page the Help command opens.
//
// Files are read and written by storage/ on the system's own calls; the
// failures come back with their reason, which the window shows through its
// Desktop with the file's name. A failed load or save leaves the board, the
// loaded copy and the file-name label as they were.
#pragma once

#include <QString>
#include <QUrl>

class QFileDialog;
class QMimeData;

namespace vetrolia {

class TMainForm;

// Loads a board file, or a pattern file centred on the emptied visible board
// (DatFileBetoltes). False, with the failure shown, when it cannot be read.
bool loadBoardFile(TMainForm &window, const QString &FileName);

// Runs a file dialog through the window's desktop; the name chosen, or empty
// when the dialog was cancelled or failed to run (the failure is shown).
QString chosenFileName(TMainForm &window, QFileDialog &dialog);

// Asks for a name and saves the visible board there.
void saveBoardFile(TMainForm &window);

// Asks for a board file and loads it.
void openBoardFile(TMainForm &window);

// A dropped file: the first local file of the drop, or text naming an
// existing file; empty when the drop names none.
QString droppedFileName(const QMimeData &data);

// Where the help command sends the user: the web page when the program was
// built with a help host, else the help page shipped with it, written out for
// the browser. An empty address comes with the reason.
struct HelpPage {
    QUrl address;
    QString error;
};
HelpPage helpPage(const QString &helpHost);

// Opens the help page, or says why it cannot.
void openHelp(TMainForm &window);

} // namespace vetrolia
