// The main window: the board, its toolbar, palette, menus and status bar.
//
// The window holds the program's long-standing names (the board's Matrix,
// NewMatrix and counters, the editing fields, the settings fields, the
// controls) and one entry point per command, key, drop and tick. It owns
// behaviour only through its parts: the board state is a core/BoardState
// (the names refer into it), the editing state an EditingState, the controls
// the builder's and the toolbar's widgets; the rules live in core/ and
// patterns/, the files in storage/, and the window's own machinery in small
// collaborators that each get references to just what they use and never
// see this class:
//  - WindowBuilder builds the widgets, ToolBarStrip the toolbar;
//  - BoardEditor handles the board's keys, stamps and drops;
//  - GridShape follows the size boxes and zoom;
//  - WindowLook dresses the window in its style and switches display modes;
//  - CommandTable turns one table into actions, menus and toolbar buttons;
//  - SimulationControl runs the timer's step threads and drains them;
//  - PaletteFrame lays out the palette around the board as the window resizes;
//  - FileCommands opens, saves and drops board files, and finds the help page;
//  - PatternCommands pastes, copies and exports patterns in the Life community's formats;
//  - PopulationWindow draws the population against the generation (F2);
//  - WindowSettings finds, reads and writes the settings file;
//  - Desktop (injected, replaced by tests) runs dialogs and reports failures.
// The collaborators report upward through signals and return values; this
// class connects them (connectHandlers) and applies what they return.
//
// Start-up runs in the constructor (FormCreate); shutdown in closeEvent
// (FormCloseQuery, FormClose) and the destructor (FormDestroy), which first
// lets every pending generation step finish, then writes the settings file.
#pragma once

#include "app/EditingState.h"
#include "app/FileCommands.h"
#include "app/ToolBarStrip.h"
#include "app/WindowBuilder.h"
#include "core/BoardHistory.h"
#include "core/BoardState.h"
#include "core/GenerationStep.h"
#include "dialogs/SettingsHost.h"
#include "images/BoardImages.h"
#include "patterns/PaletteShapes.h"
#include "storage/SettingsFile.h"

#include <QBrush>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QDragMoveEvent;
class QDropEvent;
class QFileDialog;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QSpinBox;
class QTimer;
class QToolButton;

namespace vetrolia {

class BoardAnimation;
class BoardEditor;
class BoardNotes;
class CloseDuringProgress;
class BoardGrid;
class Desktop;
class GridShape;
class PaletteFrame;
class PalettePicture;
class PopulationWindow;
class SimulationControl;
class TAbout;
class TSetForm;
class WindowLook;

class TMainForm : public QMainWindow, public SettingsHost {
    Q_OBJECT

    // First: the names below refer into these. The toolbar owns its widgets.
    std::unique_ptr<ToolBarStrip> toolBar_;
    WindowWidgets widgets_;

public:
    // Start-up. Throws std::runtime_error when the settings folder cannot be created.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- Board model -------------------------------------------------------
    // The board state, shared in kind with the headless tool (see BoardState.h).
    BoardState board;
    FOMATRIX &Matrix = board.Matrix;             // the generation the next step reads
    FOMATRIX &NewMatrix = board.NewMatrix;       // the one the last step wrote: shown, saved, copied
    FOMATRIX &LoadedMatrix = board.LoadedMatrix; // the board as last loaded from a file (Reload)
    CellTexts &Texts = board.Texts;              // the cells' texts in the text display modes
    DisplayModes &Modes = board.Modes;           // the display-mode flags
    vetrolia::UndoList &UndoList = board.UndoList; // the cells click and stamp edits made live, for Undo
    int &ColCount = board.ColCount;              // visible columns, 30..180
    int &RowCount = board.RowCount;              // visible rows, 25..100
    long long &allapotszamlalo = board.allapotszamlalo; // "state counter": generations since start or Clear
    std::uint8_t &PresetMarker = board.PresetMarker;     // the mark the last preset left (settings key "Mit")
    BoardSize boardSize() const { return board.size(); }
    float ColWidth = 0;  // cell width in pixels, as the zoom leaves it
    float RowHeight = 0; // cell height in pixels
    bool kilepes_a_programbol = false; // "leaving the program": shutting down, so steps stop changing the board
    // Every generation and edit of the board, to go back and forth through;
    // it also knows when the board has settled into a cycle.
    const BoardHistory &history() const { return history_; }

    // --- Editing, palette and display --------------------------------------
    EditingState editing;
    bool &cur = editing.cur;                                            // click editing is on
    std::uint8_t &utoljarabekattintottelem = editing.utoljarabekattintottelem; // the small shape a click stamps; 5: none
    std::int16_t &MireKlikkelt = editing.MireKlikkelt;                  // the text a click edit writes
    std::int32_t &SelectedCellCol = editing.SelectedCellCol;            // the selected cell: the stamp anchor
    std::int32_t &SelectedCellRow = editing.SelectedCellRow;
    std::uint8_t &imagevalasztas = editing.imagevalasztas;              // "image choice": the palette picture in hand
    int ActionProgramStart = 0;  // the display mode to start in: 0 colour, 1 digits, 2 chess, 3 emoji
    QBrush aRowColorMainForm;    // colour mode: the brush of the live cell being painted
    QRect aNewRectFMainForm;     // colour mode: the rectangle it fills, the cell grown by 4 pixels

    // --- Settings ------------------------------------------------------------
    int Timer1Speed = 0;    // the timer's interval in milliseconds (settings key "Speed")
    bool stopOnRepeat = false; // the simulation stops when the board repeats ("MegallasIsmetlodeskor")
    LifeRule lifeRule = ConwaysLife; // births and survivals follow it ("Szabaly")
    bool wrapAround = false;   // the board's edges meet, whatever "Visszacsatolás" says ("Korbeero")
    Language language = Language::Hungarian; // the texts' language ("Nyelv")
    int Stylebookszama = 0; // "style book number": the stored style, 0..8
    int left = 0;           // the window's place as stored in the settings file
    int top = 0;
    // The seven colours: 0..5 cell colours, 6 the text colour. The colours
    // in use; the settings dialog edits this array itself.
    std::array<std::uint32_t, ColourCount> LColorMainForm{};
    // The colours as the settings file spells them: set only as the file is
    // read and as it is written (from LColorMainForm). Start-up takes the
    // colours back from here after the settings dialog put its defaults in place.
    std::array<std::string, ColourCount> ColorString{};
    QString IniFilePath; // the settings folder
    QString IniFile;     // the settings file
    // Why the settings file was unusable at start-up, as reported then, so
    // that exit does not report it again.
    QString settingsProblemReported;

    // --- Controls --------------------------------------------------------------
    // The toolbar's (see ToolBarStrip) and the builder's widgets (see WindowBuilder).
    QWidget *&ToolBar1 = toolBar_->ToolBar1;
    QGroupBox *&GroupBox1 = toolBar_->GroupBox1;
    QSpinBox *&ColCountSpinBox = toolBar_->ColCountSpinBox;
    QSpinBox *&RowCountSpinBox = toolBar_->RowCountSpinBox;
    QSpinBox *&ColWidthSpinBox = toolBar_->ColWidthSpinBox;
    QSpinBox *&RowHeightSpinBox = toolBar_->RowHeightSpinBox;
    QSpinBox *&Timer1SpinBox = toolBar_->Timer1SpinBox;
    QCheckBox *&InverseCheckBox = toolBar_->InverseCheckBox; // "Visszacsatolás": ticked steps every visible cell
    QLabel *&IteraciosLabel = toolBar_->IteraciosLabel;     // the generation counter
    QTimer *&Timer1 = widgets_.Timer1;
    BoardGrid *&StringGrid1 = widgets_.StringGrid1;
    QWidget *&FelsoPanel = widgets_.FelsoPanel;
    QMenuBar *&MenuBar1 = widgets_.MenuBar1;
    QWidget *&BalPanel = widgets_.BalPanel;
    QWidget *&JobbPanel = widgets_.JobbPanel;
    QWidget *&AlsoPanel = widgets_.AlsoPanel;
    QLabel *&FileNameLabel = widgets_.FileNameLabel;
    QLabel *&populationLabel = widgets_.populationLabel; // "Élő sejtek: N", brought up to date as the window repaints
    QLabel *&orientationLabel = widgets_.orientationLabel; // "Forgatás: 90°, tükrözve"; hidden while shapes land as drawn
    QLabel *&notesLabel = widgets_.notesLabel;
    QLabel *&ruleLabel = widgets_.ruleLabel;               // "Szabály: B36/S23"; hidden under Conway's rule
    QFileDialog *&OpenDialog1 = widgets_.OpenDialog1;
    QFileDialog *&SaveDialog1 = widgets_.SaveDialog1;
    TSetForm *SetForm = nullptr; // the settings dialog
    TAbout *About = nullptr;     // the about box
    // The host of the web help page; empty: the help page shipped with the program.
    QString helpHost;

    // --- Collaborators -----------------------------------------------------------
    Desktop &desktop() const { return *desktop_; }
    // Tests give the window a desktop that answers dialogs and records failures.
    void setDesktop(std::unique_ptr<Desktop> desktop);
    // Attaches the dialogs created after this window; the window owns both.
    void setDialogs(TSetForm *setForm, TAbout *about);
    ToolBarStrip &toolBar() const { return *toolBar_; }
    PopulationWindow &populationWindow() const { return *population_; }
    // Whether the population window is open, or was when the window closed.
    bool populationWindowOpen() const;
    PaletteFrame &paletteFrame() const { return *palette_; }
    // The neighbour counts and the next generation's marks on the board.
    BoardNotes &boardNotes() const { return *notes_; }
    // The animation being written ("Animáció mentése…"), if any.
    BoardAnimation &boardAnimation() const { return *animation_; }

    // The palette picture of the given object name ("ImageGunBalra", ...).
    PalettePicture *picture(const QString &name) const;
    const std::vector<PalettePicture *> &palettePictures() const;
    // The commands: actions by object name ("StartStopAction", ...), toolbar buttons likewise.
    QAction *action(const QString &name) const;
    QToolButton *speedButton(const QString &name) const;
    // The style book the window wears: 0..8, or NoStyleBook.
    int styleBook() const { return styleBook_; }

    // Steps computed so far and steps still waiting, for tests and benchmarks.
    quint64 stepsComputed() const;
    std::size_t pendingSteps() const;
    // Lets pending steps finish (with a deadline); true when none is left.
    bool drainStepThreads(int deadlineMs = 5000);
    // Runs one generation step here, on the user-interface thread.
    void runGenerationStep(StepVariant variant, bool exiting);

    // --- Operations --------------------------------------------------------
    void Cellatorles();       // "cell clearing": empties every cell's text
    void MindenClick_False(); // "every click off": no display mode is active
    void AllHitTestTrue();    // the palette pictures take the mouse again
    void AllHitTestFalse(QObject *sender); // ... and none does while a picture's drag passes over them
    void CursorControl();     // a pointing hand over the board while clicks edit cells
    // The text size for a cell of the given size: 6 less than its height in
    // wide cells, 4 less than its width otherwise.
    static int StringGridFontResize(int width, int height);
    // "new column redraw": a new column count; outside 30..180 nothing changes.
    void StringGridUjOszlopUjrarajzol(int cols, int rows, float width, float height);
    void StringGridRajzol(int cols, int rows, float width, float height); // "redraw": new cell sizes
    // Paints one cell's colour in colour mode, in one of the six cell colours drawn at random.
    void StringGrid1DrawColumnCell(QPainter &painter, int column, const QRect &bounds, int row);
    // "INI reading": applies the settings file. False when the file is
    // missing, or cannot be read or kept (see readWindowSettings): it counts as absent.
    bool IniOlvasas();
    // "INI writing": writes the settings into the file, keeping its other lines.
    // Never lets an error escape.
    void IniIras();
    // The values the settings file stores, as the window holds them now.
    Settings currentSettings() const;
    // What the settings dialog reaches of this window.
    std::array<std::uint32_t, ColourCount> &colours() override { return LColorMainForm; }
    void setBoardTextColour(std::uint32_t argb) override;
    void repaintBoard() override;
    void chooseStyleBook(int number) override;
    LifeRule rule() const override { return lifeRule; }
    void chooseRule(const LifeRule &rule) override { setRule(rule); }
    Language programLanguage() const override { return language; }
    void chooseLanguage(Language chosen) override;
    // "start-up settings": hands the stored style and colours to the settings dialog.
    void Indulaskori_beallitasok(TSetForm &dialog) override;
    void StringGrid1SelectCell(int ACol, int ARow); // the selection moved: with click editing, the cell turns live
    void StringGrid1CellClick(int column, int row);
    void StringGrid1KeyDown(QKeyEvent *event);
    void UtolsoKatt(std::uint8_t &bekatt); // "last click": stamps the small shape chosen last at the selection
    void Kozos_Dolgok(); // "common things": reads the texts into the boards, then shows the active mode again
    // Strokes with the mouse: with click editing on, the left button paints
    // and the right one erases; each stroke is one edit.
    void StringGrid1StrokeStart(Qt::MouseButton button, int column, int row);
    void StringGrid1StrokeMove(int column, int row);
    void StringGrid1StrokeEnd();
    void StringGrid1DragOver(QDragMoveEvent *event);
    void StringGrid1DragDrop(QDropEvent *event);
    void DatFileBetoltes(const QString &FileName); // "dat file loading": a board or pattern file
    void paletteMouseDown(PalettePicture *sender, Qt::MouseButton button);
    void paletteDragOver(PalettePicture *sender, int carriedTag);
    void paletteMouseUp(PalettePicture *sender);
    void FormResize();
    // Shows the visible board's live cells in the status bar.
    void showPopulation();
    // Runs the command of the active display mode again.
    void reapplyDisplayMode();
    // The steps every display-mode command takes.
    void switchDisplayMode(DisplayMode mode);
    // Called when an exception escapes an event handler.
    void GlobalExceptionHandler();
    // The rule and the wrap from now on, shown in the status bar and on the
    // "Visszacsatolás" box, which the torus makes moot.
    void setRule(const LifeRule &rule);
    void setWrapAround(bool on);
    // The variant the next generation runs with.
    StepVariant stepVariant() const;

public slots:
    // --- Handlers of the command table ---------------------------------------
    void Timer1Timer(); // one tick: counts a generation and starts its step
    void StartStopActionExecute();
    void StartSpeedButtonClick();
    // One generation through the timer's own path; a running simulation stops first.
    void StepActionExecute();
    // Shows the population graph window, or hides it.
    void PopulationActionExecute();
    // Through the history: one entry back, one forward, and the option that
    // stops the simulation when the board repeats.
    void BackActionExecute();
    void ForwardActionExecute();
    void StopOnRepeatActionExecute();
    // The wrap-around board on or off ("Körbeérő szélek").
    void WrapActionExecute();
    // The views for learning the rules: each cell's neighbour count, and the
    // cells the next generation changes, marked.
    void NeighboursActionExecute();
    void NextGenerationActionExecute();
    // A generation clicked on the population graph: the board as it was then, if held.
    void jumpToGeneration(long long generation);
    void ClearActionExecute();
    void UndoActionExecute();
    // The shape of the next stamps, drops and pastes: a quarter turn
    // clockwise more, or mirrored left to right.
    void TurnActionExecute();
    void MirrorActionExecute();
    void Timer1SpinBoxChange(); // the speed box: the timer's interval
    void ColCountSpinBoxChange();
    void RowCountSpinBoxChange();
    void ColWidthSpinBoxChange();
    void RowHeightSpinBoxChange() override;
    void ZoomActionPlusExecute();
    void Zoom_Action_minusExecute();
    void ColorActionExecute(); // display modes: colour squares ...
    void ColorsSpeedButtonClick();
    void BinActionExecute();   // ... digits ("binary") ...
    void BinSpeedButtonClick();
    void ActionChessExecute(); // ... chess symbols ...
    void ActionSmileExecute(); // ... emoji
    void ExitActionExecute();
    void ActionClickEnableExecute(); // click editing on or off
    void GosperActionExecute();  // presets: the Gosper glider gun ...
    void CovidaActionExecute();  // ... a random board ...
    void FullActionExecute();    // ... every visible cell live ...
    void VerticlaGunsExecute();  // ... two upright guns
    void ActionBordersStilusValtoExecute(); // "border style switch": full screen without the palette, or back
    void SaveActionExecute();
    void ActionOpenExecute();
    void ActionReloadExecute(); // the board as last loaded
    // Patterns in the Life community's formats: export to a file, copy and paste through the clipboard.
    void ExportActionExecute();
    void CopyActionExecute();
    void PasteActionExecute();
    // The board as a picture, or its next generations as an animation.
    void PictureActionExecute();
    void AnimationActionExecute();
    void ReloadSpeedButtonClick();
    void SetActionExecute();   // the settings dialog
    void AboutActionExecute();
    void indexActionExecute(); // the help page

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormCloseQuery();
    void FormClose();
    void FormDestroy();

    // Connects the widgets and the collaborators to the handlers.
    void connectHandlers();
    void applySettings(const SettingsReadResult &read);
    // Sets every text of the window again, in the language in use.
    void retranslate();
    void stampAtSelection(const PaletteShape &shape);
    // The board starts a new run (Clear, Reload, a load or drop, a preset):
    // the steps still pending are dropped, and the population series starts
    // again from the board as it now stands when the edit is recorded.
    void boardRestarted();
    void presetApplied();
    void followPattern(const LoadedBoard &loaded);
    // The board's colours for its pictures, and the cell size they start at.
    PictureColours pictureColours() const;
    int gridCellSize() const;

    // One history entry for everything a handler changes, however many
    // handlers it runs on the way: the outermost scope records the edit.
    class EditScope {
    public:
        explicit EditScope(TMainForm &window) : window_(window) { ++window_.editDepth_; }
        ~EditScope();
        EditScope(const EditScope &) = delete;
        EditScope &operator=(const EditScope &) = delete;

    private:
        TMainForm &window_;
    };
    void recordEdit();
    // Shows in the status bar how placed shapes are turned and mirrored.
    void showOrientation();
    // Puts the board back as the history's entry at index holds it.
    void goToHistory(std::size_t index);
    // Says in the status bar that the board has settled, if the generation
    // on screen is the one that found it out.
    void reportCycle();
    static void showBeside(QWidget *dialog);

    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<PaletteFrame> palette_;
    std::unique_ptr<SimulationControl> simulation_;
    BoardEditor *editor_ = nullptr;
    std::unique_ptr<GridShape> gridShape_;
    std::unique_ptr<WindowLook> look_;
    std::unique_ptr<TAbout> aboutOwner_; // the about box has no parent, to keep its own look
    PopulationWindow *population_ = nullptr;
    std::unique_ptr<BoardAnimation> animation_;
    std::unique_ptr<CloseDuringProgress> closeDuringProgress_;
    std::unique_ptr<BoardNotes> notes_;
    std::optional<bool> populationOpenAtClose_;
    BoardHistory history_;
    int editDepth_ = 0;
    std::optional<EditScope> stroke_; // the mouse stroke under way
    bool seriesRestart_ = false;   // the edit being made starts the population series anew
    bool movingInHistory_ = false; // the board is being put back: not an edit
    QString cycleReport_;          // the status bar's last word on a settled board
    int styleBook_ = -1;                 // NoStyleBook
};

} // namespace vetrolia
