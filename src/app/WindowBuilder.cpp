/*
 * Builds the main window's fixed widgets and hands back pointers to them in one struct. The entry
 * function makes the timer, then the central column, the status bar and the file dialogs; each
 * helper fills its own part of the struct. The toolbar must already be built, because its strip
 * and its counter are placed into the column and the status bar here. Qt parents own the widgets,
 * so the struct can be copied freely.
 */
#include "app/WindowBuilder.h"

#include "app/ToolBarStrip.h"
#include "view/BoardGrid.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vetrolia {

namespace {

QWidget *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    // A plain child widget paints no background by default; this makes the panel fill itself with
    // its palette's window colour.
    panel->setAutoFillBackground(true);
    return panel;
}

// The timer comes back stopped and unconnected, with a tick of 1 ms once started.
QTimer *buildTimer(QMainWindow &window)
{
    auto *timer = new QTimer(&window);
    timer->setObjectName("Timer1");
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(1);
    return timer;
}

// Stacks the window from top to bottom: toolbar, FelsoPanel, menu bar, then a row with the grid
// between the two side panels.
void buildStrips(WindowWidgets &w, const ToolBarStrip &toolBar, QWidget *central)
{
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar.ToolBar1);
    w.FelsoPanel = makePanel(central, "FelsoPanel");
    column->addWidget(w.FelsoPanel);
    w.MenuBar1 = new QMenuBar(central);
    w.MenuBar1->setObjectName("MenuBar1");
    // Keeps the menu bar inside this column even on platforms that would move it to a global one.
    w.MenuBar1->setNativeMenuBar(false);
    w.MenuBar1->setFixedHeight(24);
    column->addWidget(w.MenuBar1);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    w.BalPanel = makePanel(central, "BalPanel");
    w.JobbPanel = makePanel(central, "JobbPanel");
    w.StringGrid1 = new BoardGrid(central);
    w.StringGrid1->setObjectName("StringGrid1");
    middle->addWidget(w.BalPanel);
    // Only the grid has a stretch factor, so it takes the width the side panels leave.
    middle->addWidget(w.StringGrid1, 1);
    middle->addWidget(w.JobbPanel);
    column->addLayout(middle, 1);
}

void buildStatusBar(WindowWidgets &w, QMainWindow &window, const ToolBarStrip &toolBar)
{
    w.FileNameLabel = new QLabel(&window);
    w.FileNameLabel->setObjectName("FileNameLabel");
    QStatusBar *bar = window.statusBar();
    bar->setObjectName("StatusBar1");
    bar->setFixedHeight(22);
    bar->setSizeGripEnabled(true);
    // The stretch gives the file name the spare width and pushes the permanent widgets to the
    // right.
    bar->addWidget(w.FileNameLabel, 1);
    w.notesLabel = new QLabel(&window);
    w.notesLabel->setObjectName("NotesLabel");
    w.notesLabel->setContentsMargins(0, 0, 12, 0);
    // Permanent widgets stand left to right in the order they are added, so a label hidden now
    // appears in its own place when shown later.
    bar->addPermanentWidget(w.notesLabel);
    w.notesLabel->hide();
    w.ruleLabel = new QLabel(&window);
    w.ruleLabel->setObjectName("RuleLabel");
    w.ruleLabel->setContentsMargins(0, 0, 12, 0);
    bar->addPermanentWidget(w.ruleLabel);
    w.ruleLabel->hide();
    w.orientationLabel = new QLabel(&window);
    w.orientationLabel->setObjectName("OrientationLabel");
    w.orientationLabel->setContentsMargins(0, 0, 12, 0); // apart from the count beside it
    bar->addPermanentWidget(w.orientationLabel);
    w.orientationLabel->hide();
    w.populationLabel = new QLabel(&window);
    w.populationLabel->setObjectName("PopulationLabel");
    bar->addPermanentWidget(w.populationLabel);
    // The generation counter, while the toolbar is too narrow for it.
    bar->addPermanentWidget(toolBar.statusBarCounter());
    toolBar.statusBarCounter()->hide();
    w.AlsoPanel = makePanel(&window, "AlsoPanel"); // the palette frame sizes and places the panels
}

void buildFileDialogs(WindowWidgets &w, QMainWindow &window)
{
    w.OpenDialog1 = new QFileDialog(&window);
    w.OpenDialog1->setObjectName("OpenDialog1");
    w.OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    w.SaveDialog1 = new QFileDialog(&window);
    w.SaveDialog1->setObjectName("SaveDialog1");
    w.SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    w.SaveDialog1->setNameFilter(QStringLiteral("dat (*.dat)"));
    // The name is used exactly as chosen: no suffix is added.
    w.SaveDialog1->setDefaultSuffix(QString());
}

} // namespace

// Needs OpenDialog1 to exist. Each call replaces the whole filter list, so calling it again after
// a change of language renews the translated entry.
void nameFileFilters(const WindowWidgets &w)
{
    w.OpenDialog1->setNameFilters(
        {QStringLiteral("dat (*.dat)"),
         QCoreApplication::translate("WindowBuilder", "Life minták (*.rle *.cells *.lif *.life)"),
         QStringLiteral("* (*)")});
}

WindowWidgets buildMainWindow(QMainWindow &window, const ToolBarStrip &toolBar)
{
    WindowWidgets w;
    w.Timer1 = buildTimer(window);
    auto *central = new QWidget(&window);
    buildStrips(w, toolBar, central);
    window.setCentralWidget(central);
    buildStatusBar(w, window, toolBar);
    buildFileDialogs(w, window);
    nameFileFilters(w);
    return w;
}

} // namespace vetrolia
