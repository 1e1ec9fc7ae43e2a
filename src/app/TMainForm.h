// The main window: the board, its toolbar, menus and status bar, and the
// command table.
//
// The window keeps the program's state under the names the rest of the code
// and the settings file use (Matrix, NewMatrix, ColCount, the mode flags...).
// Its handlers stay thin: they gather the state, call the engine in core/,
// patterns/ or storage/, and refresh the view.
//
// Start-up runs in the constructor (FormCreate); shutdown in closeEvent
// (FormCloseQuery, FormClose) and the destructor (FormDestroy), which first
// lets every pending generation step finish, then writes the settings file.
#pragma once

#include "core/Board.h"
#include "core/CellText.h"
#include "core/DisplayModes.h"
#include "patterns/PaletteShapes.h"
#include "storage/SettingsFile.h"
#include "dialogs/SettingsHost.h"
#include "core/UndoList.h"

#include <QBrush>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QDragMoveEvent;
class QFileDialog;
class QDropEvent;
class QKeyEvent;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QScrollArea;
class QSpinBox;
class QTimer;
class QUrl;
class QToolButton;

namespace vetrolia {

class BoardGrid;
class PalettePicture;
class TAbout;
class TSetForm;
class TQLMkiszamolThread;

class TMainForm : public QMainWindow, public SettingsHost {
    Q_OBJECT

public:
    // Start-up. Throws std::runtime_error when the settings folder cannot be created.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- Board model -------------------------------------------------------
    vetrolia::FOMATRIX Matrix;
    vetrolia::FOMATRIX NewMatrix;
    vetrolia::FOMATRIX LoadedMatrix;
    vetrolia::CellTexts Texts; // the texts the grid shows
    vetrolia::DisplayModes Modes;
    vetrolia::UndoList UndoList;
    int ColCount = 180;
    int RowCount = 100;
    float ColWidth = 0;
    float RowHeight = 0;
    int allapotszamlalo = 0;
    bool kilepes_a_programbol = false;

    // --- Editing, palette and display --------------------------------------
    bool cur = false;
    std::uint8_t utoljarabekattintottelem = 5;
    std::int16_t MireKlikkelt = 0;
    std::int32_t SelectedCellCol = 0;
    std::int32_t SelectedCellRow = 0;
    std::uint8_t imagevalasztas = 0;
    int ActionProgramStart = 0;
    std::uint8_t PresetMarker = 0;
    QBrush aRowColorMainForm;
    QRect aNewRectFMainForm;

    // --- Settings ------------------------------------------------------------
    int Timer1Speed = 0;
    int Stylebookszama = 0;
    int left = 0;
    int top = 0;
    std::array<std::string, vetrolia::ColourCount> ColorString{};
    std::array<std::uint32_t, vetrolia::ColourCount> LColorMainForm{};
    QString IniFilePath; // the settings folder
    QString IniFile;     // the settings file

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
    // Runs a file dialog modally; true when the user confirmed. Tests replace it.
    std::function<bool(QFileDialog &dialog)> runFileDialog;
    // Tells the user that a command failed. Tests replace it.
    std::function<void(const QString &text)> showFailure;
    // Asks the desktop to open an address; false when it could not. Tests replace it.
    std::function<bool(const QUrl &address)> openUrl;
    // The host of the web help page; empty: the help page shipped with the program.
    QString helpHost;

    // The palette picture of the given object name ("ImageGunBalra", ...).
    PalettePicture *picture(const QString &name) const;
    const std::vector<PalettePicture *> &palettePictures() const { return palettePictures_; }

    // The command table: actions by object name ("StartStopAction", ...).
    QAction *action(const QString &name) const;
    QToolButton *speedButton(const QString &name) const;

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
    // False when the file cannot be read (missing, unreadable, not a regular file, too large).
    bool IniOlvasas();
    void IniIras();
    // What the settings dialog reaches of this window.
    std::uint32_t mainColour(int index) const override { return LColorMainForm[index]; }
    void setMainColour(int index, std::uint32_t argb) override { LColorMainForm[index] = argb; }
    void setBoardTextColour(std::uint32_t argb) override;
    void repaintBoard() override;
    void chooseStyleBook(int number) override;
    // The style book the window wears: 0..8, or NoStyleBook.
    int styleBook() const { return styleBook_; }
    void Indulaskori_beallitasok(TSetForm &dialog) override;
    // --- Editing, palette and files -------------------------------------------
    void StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1CellClick(int column, int row);
    void StringGrid1KeyDown(QKeyEvent *event);
    void UtolsoKatt(std::uint8_t &bekatt);
    void Kozos_Dolgok();
    void StringGrid1DragOver(QDragMoveEvent *event);
    void StringGrid1DragDrop(QDropEvent *event);
    void DatFileBetoltes(const QString &FileName);
    void paletteMouseDown(PalettePicture *sender, Qt::MouseButton button);
    void paletteDragOver(PalettePicture *sender);
    void paletteMouseUp(PalettePicture *sender);
    void FormResize();
    // Runs one generation step here, on the user-interface thread.
    void runGenerationStep(bool inverse, bool exiting);
    // Called when an exception escapes an event handler.
    void GlobalExceptionHandler();
    // Attaches the dialogs created after this window; the window owns both.
    void setDialogs(TSetForm *setForm, TAbout *about);
    // Where the help command sends the user: the web page when the program
    // was built with a help host, else the help page shipped with it, written
    // out for the browser. Empty, with the reason in error, when that fails.
    QUrl helpAddress(QString &error) const;

    // Steps computed so far and steps still waiting, for tests and benchmarks.
    quint64 stepsComputed() const { return stepsComputed_; }
    std::size_t pendingSteps() const { return liveStepThreads_.size(); }
    // Lets pending steps finish (with a deadline); true when none is left.
    bool drainStepThreads(int deadlineMs = 5000);

public slots:
    // --- Handlers of the command table ---------------------------------------
    void Timer1Timer();
    void StartStopActionExecute();
    void StartSpeedButtonClick();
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
    void ReloadSpeedButtonClick();
    void SetActionExecute();
    void AboutActionExecute();
    void indexActionExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormCloseQuery();
    void FormClose();
    void FormDestroy();

    void buildWindow();
    void buildToolBar();
    void buildPalette();
    void stampAtSelection(const vetrolia::PaletteShape &shape);
    void buildMenus();
    QAction *makeAction(const char *name, const QString &text, const QKeySequence &shortcut,
                        std::function<void()> handler);
    QToolButton *makeSpeedButton(const char *name, const QString &text, const QString &hint, int x,
                                 std::function<void()> handler);
    void placeToolBarStrip();
    void dressPlainLook(bool plain);
    void reapplyDisplayMode();
    void switchDisplayMode(bool vetrolia::DisplayModes::*flag, std::int16_t clickText, int number);
    void setUpSettingsFolder();
    void reportSettingsProblem(const QString &what, const QString &reason) const;
    void keepWindowSize();
    vetrolia::Settings currentSettings() const;
    void stepThreadGone(QObject *thread);

    int styleBook_ = -1; // NoStyleBook
    QScrollArea *toolBarScroller_ = nullptr; // holds the toolbar's controls but the counter
    QLabel *generationLabel_ = nullptr;      // the counter's caption "Generáció"
    std::unique_ptr<TAbout> aboutOwner_; // the about box has no parent, to keep its own look
    std::vector<PalettePicture *> palettePictures_;
    bool storedSizeToFit_ = false; // the stored size is still to be fitted to the screen
    std::unordered_set<QObject *> liveStepThreads_;
    quint64 stepsComputed_ = 0;
};

} // namespace vetrolia
