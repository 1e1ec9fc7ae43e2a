// The population window ("Népesség"): the graph of the board's live cells
// against the generation, the latest generation and population in words, and
// a button that saves the series as a CSV file.
//
// A window of its own beside the main window, never modal: the simulation
// runs on while it is open. It owns the series; the main window's history
// records each generation into series() (numbered by the generation counter)
// and takes it back on a step back, then calls seriesChanged(), which costs
// next to nothing: the graph and the text follow at most ten times a second.
// A click on the graph asks the main window for that generation.
//
// The main window lends it its commands (shareCommands in CommandTable), so
// F2, F3, Space and the rest work while it is the active window; Escape
// closes it. It opens with the focus on the graph, where Space steps the
// board; the save button, reached with Tab, keeps Space for pressing it, and
// words selected below the graph keep Ctrl+C for copying them.
//
// Being a window of its own, it does not wear the main window's style sheet
// by inheritance: setStyleBook gives it the same style (or the plain look,
// whose graph lies on the board's dark colour, as the board does).
#pragma once

#include "core/PopulationSeries.h"

#include <QWidget>

class QFileDialog;
class QLabel;
class QPushButton;

namespace vetrolia {

class Desktop;
class PopulationGraph;

class PopulationWindow : public QWidget {
    Q_OBJECT

public:
    // The window reports failures and runs its file dialog through desktop,
    // which must outlive it or be replaced first.
    explicit PopulationWindow(Desktop &desktop, QWidget *parent = nullptr);
    ~PopulationWindow() override;
    // For a main window whose desktop is replaced (as tests replace it).
    void setDesktop(Desktop &desktop) { desktop_ = &desktop; }

    PopulationSeries &series() { return series_; }
    const PopulationSeries &series() const { return series_; }
    // After record() or reset(): schedules the repaint of the graph and the text.
    void seriesChanged();

    // Shows the window beside its parent, in front, or hides it.
    void toggle();

    // The CSV text the save writes.
    QString csvText() const;
    // Writes the series to the file atomically; on failure tells the user
    // (through the desktop) and returns false, leaving any old file as it was.
    bool saveCsv(const QString &path);
    // What the save button does: asks for a name, then saves.
    void saveCsvAs();

    // Gives the window the style book of that number, the plain look for
    // "NONE" and any number outside the list, as the main window has it.
    void setStyleBook(int number);

    PopulationGraph *graph() const { return graph_; }

signals:
    // The window was shown or hidden: by show(), hide() or close(), or by
    // the user closing it. Minimising (the window system's own hiding) does
    // not count, and neither does the main window closing: Qt leaves windows
    // of their own open when their parent closes, until it is destroyed.
    void visibilityChanged(bool visible);
    // A generation was clicked on the graph.
    void generationChosen(long long generation);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void retranslate();
    void showLatest();
    void dressPlainLook(bool plain);
    void placeBesideParent();

    Desktop *desktop_;
    PopulationSeries series_;
    PopulationGraph *graph_ = nullptr;
    QLabel *latestLabel_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QFileDialog *saveDialog_ = nullptr; // made when first needed
    bool placed_ = false;
};

} // namespace vetrolia
