// The window's file commands: loading a board file (Open, Drop), saving the
// board, and the help page the Help command opens.
//
// Files are read and written by storage/ on the system's own calls; the
// failures come back with their reason, which the window shows through its
// Desktop with the file's name. A failed load or save leaves the board, the
// loaded copy and the file-name label as they were.
#pragma once

#include "core/Rule.h"
#include "storage/Pattern.h"

#include <QString>
#include <QUrl>

#include <optional>

class QFileDialog;
class QMimeData;
class QWidget;

namespace vetrolia {

class BoardState;
class Desktop;

// Each command shows its failures through the desktop, over the window.

// What a load brings besides the cells: the live cells of a pattern that did
// not fit, and the rule and grid an RLE names.
struct LoadedBoard {
    long long clipped = 0;
    std::optional<LifeRule> rule;
    std::optional<BoundedGrid> grid;
};

// Loads a board file into the visible board, or a pattern file centred on
// it emptied (DatFileBetoltes). Nothing, with the failure shown, when the
// file cannot be read.
std::optional<LoadedBoard> loadBoardFile(const QString &FileName, BoardState &board, Desktop &desktop,
                                         QWidget *window);

// Runs a file dialog through the desktop; the name chosen, or empty when the
// dialog was cancelled or failed to run (the failure is shown).
QString chosenFileName(QFileDialog &dialog, Desktop &desktop, QWidget *window);

// Asks for a name and saves the visible board there.
void saveBoardFile(QFileDialog &dialog, const BoardState &board, Desktop &desktop, QWidget *window);

// A dropped file: the first local file of the drop, or text naming an
// existing file; empty when the drop names none.
QString droppedFileName(const QMimeData &data);

// Where the help command sends the user: the web page when the program was
// built with a help host, else the help page shipped with it, written out for
// the browser. An empty address comes with the reason. The English page
// (for the English interface) lives beside the Hungarian one: in the
// resources, in the cache folder, and under /en on the help host.
struct HelpPage {
    QUrl address;
    QString error;
};
HelpPage helpPage(const QString &helpHost, bool english = false);

// Opens the help page, or says why it cannot.
void openHelp(const QString &helpHost, Desktop &desktop, QWidget *window, bool english = false);

} // namespace vetrolia
