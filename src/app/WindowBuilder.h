// Builds the main window's widgets; the window connects them to its handlers.
//
// From the top: the toolbar, the top palette, the menu bar; then the board
// between the left and right palettes; the status bar at the bottom. The
// bottom palette is not part of the layout: it lies over the bottom strip of
// the board, and the palette frame keeps it above the status bar.
#pragma once

class QFileDialog;
class QLabel;
class QMainWindow;
class QMenuBar;
class QTimer;
class QWidget;

namespace vetrolia {

class BoardGrid;
class ToolBarStrip;

// The widgets the builder makes, under the window's long-standing names.
struct WindowWidgets {
    QTimer *Timer1 = nullptr;          // the simulation's clock: one generation per tick
    BoardGrid *StringGrid1 = nullptr;  // the board
    QWidget *FelsoPanel = nullptr;     // the palette above the board ("upper panel")
    QMenuBar *MenuBar1 = nullptr;
    QWidget *BalPanel = nullptr;       // the palette left of the board ("left panel")
    QWidget *JobbPanel = nullptr;      // ... right of it ("right panel")
    QWidget *AlsoPanel = nullptr;      // ... over its bottom strip ("lower panel")
    QLabel *FileNameLabel = nullptr;   // the status bar's name of the board file last loaded
    QLabel *populationLabel = nullptr; // the status bar's "Élő sejtek: N"
    QLabel *orientationLabel = nullptr; // how placed shapes are turned and mirrored; hidden while they are not
    QLabel *notesLabel = nullptr;       // the learning views' legend, or why the counts do not show
    QLabel *ruleLabel = nullptr;        // the rule, while it is not Conway's; hidden otherwise
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
};

// Builds the widgets on the window around its toolbar, which is built already.
WindowWidgets buildMainWindow(QMainWindow &window, const ToolBarStrip &toolBar);

// Gives the file dialogs their filters' names in the language in use.
void nameFileFilters(const WindowWidgets &widgets);

} // namespace vetrolia
