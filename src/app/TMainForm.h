// The main window: the board, its toolbar, palette, menus and status bar.
//
// The board state is a core/BoardState the window owns; the window keeps the
// names the rest of the code and the settings file use (Matrix, NewMatrix,
// ColCount, the mode flags...) as references into it, and one entry point per
// command, key, drop and tick. The entry points are
// thin: the rules live in core/ and patterns/ (BoardState, PaletteShapes,
// Presets), the files in storage/, and the window's own machinery in small
// collaborators beside this class:
//  - WindowBuilder builds the widgets, ToolBarStrip the toolbar;
//  - BoardEditor handles the board's keys, stamps and drops;
//  - GridShape follows the size boxes and zoom;
//  - WindowLook dresses the window in its style and paints colour mode;
//  - CommandTable turns one table into actions, menus and toolbar buttons;
//  - SimulationControl runs the timer's step threads and drains them;
//  - PaletteFrame lays out the palette around the board as the window resizes;
//  - FileCommands opens, saves, reloads and drops board files, and finds the help page;
//  - PatternCommands pastes, copies and exports patterns in the Life community's formats;
//  - PopulationWindow draws the population against the generation (F2);
//  - WindowSettings reads the settings file at start and writes it at exit;
//  - Desktop (injected, replaced by tests) runs dialogs and reports failures.
//
// Start-up runs in the constructor (FormCreate); shutdown in closeEvent
// (FormCloseQuery, FormClose) and the destructor (FormDestroy), which first
// lets every pending generation step finish, then writes the settings file.
#pragma once

#include "core/BoardState.h"
#include "core/GenerationStep.h"
#include "dialogs/SettingsHost.h"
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

class BoardEditor;
class BoardGrid;
class Desktop;
class GridShape;
class PaletteFrame;
class PalettePicture;
class PopulationWindow;
class SimulationControl;
class TAbout;
class TSetForm;
class ToolBarStrip;
class WindowLook;

class TMainForm : public QMainWindow, public SettingsHost {
    Q_OBJECT

public:
    // Start-up. Throws std::runtime_error when the settings folder cannot be created.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- Board model -------------------------------------------------------
    // The board state, shared in kind with the headless tool (see BoardState.h);
    // the window's names for its parts refer into it.
    BoardState board;
    FOMATRIX &Matrix = board.Matrix;
    FOMATRIX &NewMatrix = board.NewMatrix;
    FOMATRIX &LoadedMatrix = board.LoadedMatrix;
    CellTexts &Texts = board.Texts;
    DisplayModes &Modes = board.Modes;
    vetrolia::UndoList &UndoList = board.UndoList;
    int &ColCount = board.ColCount;
    int &RowCount = board.RowCount;
    long long &allapotszamlalo = board.allapotszamlalo;
    std::uint8_t &PresetMarker = board.PresetMarker;
    BoardSize boardSize() const { return board.size(); }
    float ColWidth = 0;        // cell width in pixels, as the zoom leaves it
    float RowHeight = 0;       // cell height in pixels
    bool kilepes_a_programbol = false; // the program is shutting down: steps stop changing the board

    // --- Editing, palette and display --------------------------------------
    bool cur = false;
    std::uint8_t utoljarabekattintottelem = 5;
    std::int16_t MireKlikkelt = 0;
    // The stamp anchor: the grid owns the selection, these follow it.
    std::int32_t SelectedCellCol = 0;
    std::int32_t SelectedCellRow = 0;
    std::uint8_t imagevalasztas = 0;
    int ActionProgramStart = 0;
    QBrush aRowColorMainForm;
    QRect aNewRectFMainForm;

    // --- Settings ------------------------------------------------------------
    int Timer1Speed = 0;
    int Stylebookszama = 0;
    int left = 0;
    int top = 0;
    std::array<std::string, ColourCount> ColorString{};
    // The seven colours: 0..5 cell colours, 6 the text colour. The settings
    // dialog edits this array itself.
    std::array<std::uint32_t, ColourCount> LColorMainForm{};
    QString IniFilePath; // the settings folder
    QString IniFile;     // the settings file
    // Why the settings file was unusable at start-up, as reported then, so
    // that exit does not report it again.
    QString settingsProblemReported;

    // --- Controls --------------------------------------------------------------
    BoardGrid *StringGrid1 = nullptr;
    QTimer *Timer1 = nullptr;
    QSpinBox *ColCountSpinBox = nullptr;
    QSpinBox *RowCountSpinBox = nullptr;
    QSpinBox *ColWidthSpinBox = nullptr;
    QSpinBox *RowHeightSpinBox = nullptr;
    QSpinBox *Timer1SpinBox = nullptr;
    QCheckBox *InverseCheckBox = nullptr;
    QLabel *IteraciosLabel = nullptr;
    QLabel *FileNameLabel = nullptr;
    QLabel *populationLabel = nullptr; // "Élő sejtek: N", brought up to date as the window repaints
    QWidget *ToolBar1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QWidget *FelsoPanel = nullptr;
    QMenuBar *MenuBar1 = nullptr;
    QWidget *BalPanel = nullptr;
    QWidget *JobbPanel = nullptr;
    QWidget *AlsoPanel = nullptr;
    TSetForm *SetForm = nullptr;
    TAbout *About = nullptr;
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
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
    void Cellatorles();
    void MindenClick_False();
    void AllHitTestTrue();
    void AllHitTestFalse(QObject *sender);
    void CursorControl();
    static int StringGridFontResize(int width, int height);
    void StringGridUjOszlopUjrarajzol(int cols, int rows, float width, float height);
    void StringGridRajzol(int cols, int rows, float width, float height);
    void StringGrid1DrawColumnCell(QPainter &painter, int column, const QRect &bounds, int row);
    // False when the file cannot be read or kept (see readWindowSettings): it counts as absent.
    bool IniOlvasas();
    void IniIras();
    // What the settings dialog reaches of this window.
    std::array<std::uint32_t, ColourCount> &colours() override { return LColorMainForm; }
    void setBoardTextColour(std::uint32_t argb) override;
    void repaintBoard() override;
    void chooseStyleBook(int number) override;
    void Indulaskori_beallitasok(TSetForm &dialog) override;
    void StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1CellClick(int column, int row);
    void StringGrid1KeyDown(QKeyEvent *event);
    void UtolsoKatt(std::uint8_t &bekatt);
    void Kozos_Dolgok();
    void StringGrid1DragOver(QDragMoveEvent *event);
    void StringGrid1DragDrop(QDropEvent *event);
    void DatFileBetoltes(const QString &FileName);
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

public slots:
    // --- Handlers of the command table ---------------------------------------
    void Timer1Timer();
    void StartStopActionExecute();
    void StartSpeedButtonClick();
    // One generation through the timer's own path; a running simulation stops first.
    void StepActionExecute();
    // Shows the population graph window, or hides it.
    void PopulationActionExecute();
    void ClearActionExecute();
    void UndoActionExecute();
    void Timer1SpinBoxChange();
    void ColCountSpinBoxChange();
    void RowCountSpinBoxChange();
    void ColWidthSpinBoxChange();
    void RowHeightSpinBoxChange() override;
    void ZoomActionPlusExecute();
    void Zoom_Action_minusExecute();
    void ColorActionExecute();
    void ColorsSpeedButtonClick();
    void BinActionExecute();
    void BinSpeedButtonClick();
    void ActionChessExecute();
    void ActionSmileExecute();
    void ExitActionExecute();
    void ActionClickEnableExecute();
    void GosperActionExecute();
    void CovidaActionExecute();
    void FullActionExecute();
    void VerticlaGunsExecute();
    void ActionBordersStilusValtoExecute();
    void SaveActionExecute();
    void ActionOpenExecute();
    void ActionReloadExecute();
    // Patterns in the Life community's formats: export to a file, copy and paste through the clipboard.
    void ExportActionExecute();
    void CopyActionExecute();
    void PasteActionExecute();
    void ReloadSpeedButtonClick();
    void SetActionExecute();
    void AboutActionExecute();
    void indexActionExecute();

protected:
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

    void stampAtSelection(const PaletteShape &shape);
    // The population series starts again from the board as it now stands.
    void restartPopulation();
    void presetApplied();
    static void showBeside(QWidget *dialog);

    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<ToolBarStrip> toolBar_;
    std::unique_ptr<PaletteFrame> palette_;
    std::unique_ptr<SimulationControl> simulation_;
    std::unique_ptr<BoardEditor> editor_;
    std::unique_ptr<GridShape> gridShape_;
    std::unique_ptr<WindowLook> look_;
    std::unique_ptr<TAbout> aboutOwner_; // the about box has no parent, to keep its own look
    PopulationWindow *population_ = nullptr;
    std::optional<bool> populationOpenAtClose_;
    int styleBook_ = -1;                 // NoStyleBook

    friend void buildMainWindow(TMainForm &form);
};

} // namespace vetrolia
