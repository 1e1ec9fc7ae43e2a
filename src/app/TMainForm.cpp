#include "app/TMainForm.h"

#include "app/CommandTable.h"
#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/PaletteFrame.h"
#include "app/SimulationControl.h"
#include "app/ToolBarStrip.h"
#include "app/VetroliaApplication.h"
#include "app/WindowBuilder.h"
#include "app/WindowSettings.h"
#include "core/BoardEditing.h"
#include "core/GenerationStep.h"
#include "core/Random.h"
#include "core/TextScan.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"
#include "patterns/Presets.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vetrolia {

namespace {

// Spin box values are whole numbers; the fields that hold them may be floats.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

// --- Start-up and shutdown ---------------------------------------------------------

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    helpHost = QStringLiteral(VETROLIA_HELP_HOST);
    simulation_ = std::make_unique<SimulationControl>(
        this, [this](bool inverse, bool exiting) { runGenerationStep(inverse, exiting); });
    FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::FormCreate()
{
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler([this] { GlobalExceptionHandler(); });
    buildMainWindow(*this);
    aRowColorMainForm = QBrush(QColor::fromRgba(0xFF000000), Qt::SolidPattern);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->size());
    setWindowState(Qt::WindowMaximized);
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);

    setUpSettingsFolder(*this);
    // A settings file that cannot be read counts as absent: a first start's values apply.
    if (!IniOlvasas()) {
        chooseStyleBook(NoStyleBook);
        Timer1SpinBoxChange();
        RowCountSpinBoxChange();
        RowHeightSpinBoxChange();
        ColWidthSpinBoxChange();
        ColCountSpinBoxChange();
    }

    Fomatrix_Glosper1_INI(Matrix, NewMatrix, boardSize());
    setWindowTitle(QStringLiteral("Vetrolia"));
    FileNameLabel->clear();
    if (const std::optional<DisplayMode> mode = displayModeFromSettings(ActionProgramStart))
        switchDisplayMode(*mode);
    StringGrid1->setKeyDownHook([this](QKeyEvent *event) { StringGrid1KeyDown(event); });
    utoljarabekattintottelem = 5;
    StringGrid1->requestRepaint();
    StringGrid1->setFocus();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    FormClose();
    event->accept();
}

void TMainForm::FormCloseQuery() { kilepes_a_programbol = true; }

void TMainForm::FormClose()
{
    Timer1->stop();
    for (QWidget *dialog : std::initializer_list<QWidget *>{SetForm, About})
        if (dialog)
            dialog->hide();
}

// Every step thread waits for this window to run its step: let them all
// finish before anything they use goes away.
void TMainForm::FormDestroy()
{
    Timer1->stop();
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler({});
    drainStepThreads();
    IniIras();
}

void TMainForm::ExitActionExecute() { close(); }

void TMainForm::GlobalExceptionHandler()
{
    Timer1->stop();
    close();
}

void TMainForm::setDesktop(std::unique_ptr<Desktop> desktop) { desktop_ = std::move(desktop); }

void TMainForm::setDialogs(TSetForm *setForm, TAbout *about)
{
    SetForm = setForm;
    About = about;
    aboutOwner_.reset(about);
}

bool TMainForm::IniOlvasas() { return readWindowSettings(*this); }
void TMainForm::IniIras() { writeWindowSettings(*this); }

// --- Events ------------------------------------------------------------------------

// The spin boxes' text fields would take Ctrl+A, Ctrl+E and the like for
// themselves; the window's commands come first.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool command = std::any_of(actions().cbegin(), actions().cend(), [&](const QAction *a) {
            return a->isEnabled() && a->shortcut() == pressed;
        });
        if (command && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// The window manager frames a new window after it appears, which moves it
// without resizing it; only then is the outer size known that a stored size
// must fit within.
void TMainForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (palette_ && palette_->storedSizeToFit())
        FormResize();
}

void TMainForm::FormResize()
{
    if (palette_)
        palette_->follow();
}

// --- Collaborators' views for tests and benchmarks -------------------------------------

PalettePicture *TMainForm::picture(const QString &name) const { return palette_->picture(name); }
const std::vector<PalettePicture *> &TMainForm::palettePictures() const { return palette_->pictures(); }

QAction *TMainForm::action(const QString &name) const
{
    for (QAction *a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QToolButton *TMainForm::speedButton(const QString &name) const { return GroupBox1->findChild<QToolButton *>(name); }

quint64 TMainForm::stepsComputed() const { return simulation_->stepsComputed(); }
std::size_t TMainForm::pendingSteps() const { return simulation_->pendingSteps(); }
bool TMainForm::drainStepThreads(int deadlineMs) { return simulation_->drain(deadlineMs); }

// --- Simulation ----------------------------------------------------------------------

void TMainForm::Timer1Timer()
{
    ++allapotszamlalo;
    simulation_->startStep(Matrix, NewMatrix, !InverseCheckBox->isChecked(), kilepes_a_programbol);
    StringGrid1->requestRepaint();
    IteraciosLabel->setText(QString::number(allapotszamlalo));
}

void TMainForm::runGenerationStep(bool inverse, bool exiting)
{
    StepContext ctx{Matrix, NewMatrix, Texts, boardSize(), Modes, exiting, programRandom()};
    runStep(inverse ? StepVariant::Inner : StepVariant::All, ctx);
}

void TMainForm::StartStopActionExecute()
{
    AllHitTestTrue();
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}

void TMainForm::StartSpeedButtonClick() { StartStopActionExecute(); }

void TMainForm::Timer1SpinBoxChange()
{
    Timer1Speed = Timer1SpinBox->value();
    Timer1->setInterval(Timer1Speed);
}

// --- Editing -------------------------------------------------------------------------

void TMainForm::StringGrid1SelectCell(int ACol, int ARow)
{
    SelectedCellRow = ARow;
    SelectedCellCol = ACol;
    if (!cur || !StringGrid1->hasFocus())
        return;
    markCellLive({ACol, ARow}, MireKlikkelt, Matrix, NewMatrix, Texts, UndoList);
    StringGrid1->requestRepaint();
}

void TMainForm::StringGrid1CellClick(int, int)
{
    AllHitTestTrue();
    if (!cur)
        UtolsoKatt(utoljarabekattintottelem);
}

void TMainForm::UtolsoKatt(std::uint8_t &bekatt)
{
    if (bekatt < StampShapeCount)
        stampAtSelection(StampShape(bekatt));
}

// Writes "1" into the shape's cells at the selected cell, then reads the texts back.
void TMainForm::stampAtSelection(const PaletteShape &shape)
{
    for (const CellPosition cell : stampTargets(shape, SelectedCellCol, SelectedCellRow, boardSize()))
        Texts.set(cell.col, cell.row, OneText);
    Kozos_Dolgok();
}

void TMainForm::Kozos_Dolgok()
{
    const std::optional<DisplayMode> mode = activeDisplayMode(Modes);
    if (mode && *mode != DisplayMode::Colors)
        MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
    scanTextsIntoBoards(Texts, boardSize(), Matrix, NewMatrix, UndoList);
    reapplyDisplayMode();
}

void TMainForm::StringGrid1KeyDown(QKeyEvent *event)
{
    // Both the box's own change handling and the handler run, as the
    // handler must run even when the box is already at its limit.
    const auto step = [this](QSpinBox *box, int by, void (TMainForm::*handler)()) {
        box->setValue(box->value() + by);
        (this->*handler)();
    };
    if (!cur) {
        switch (event->key()) {
        case Qt::Key_Left: step(ColCountSpinBox, -1, &TMainForm::ColCountSpinBoxChange); break;
        case Qt::Key_Right: step(ColCountSpinBox, +1, &TMainForm::ColCountSpinBoxChange); break;
        case Qt::Key_Up: step(RowCountSpinBox, -1, &TMainForm::RowCountSpinBoxChange); break;
        case Qt::Key_Down: step(RowCountSpinBox, +1, &TMainForm::RowCountSpinBoxChange); break;
        default: break;
        }
    }
    const QString text = event->text();
    if (text.size() != 1)
        return;
    const QChar ch = text.front();
    if (ch >= u'0' && ch <= u'4') {
        const auto digit = static_cast<std::uint8_t>(ch.unicode() - u'0');
        stampAtSelection(StampShape(digit));
        utoljarabekattintottelem = digit;
    } else if (ch == u'5') {
        utoljarabekattintottelem = 5;
    } else if (ch == u'+' || ch == u'-') {
        const int by = ch == u'+' ? 1 : -1;
        step(ColWidthSpinBox, by, &TMainForm::ColWidthSpinBoxChange);
        step(RowHeightSpinBox, by, &TMainForm::RowHeightSpinBoxChange);
    } else if (ch == u'e') {
        ActionClickEnableExecute();
    }
}

void TMainForm::ActionClickEnableExecute()
{
    cur = !cur;
    CursorControl();
}

void TMainForm::ClearActionExecute()
{
    AllHitTestTrue();
    allapotszamlalo = 0;
    clearVisibleBoard(boardSize(), Matrix, NewMatrix, Texts);
    StringGrid1->requestRepaint();
}

void TMainForm::UndoActionExecute()
{
    if (!undoLastCell(UndoList, Matrix, NewMatrix))
        return;
    reapplyDisplayMode();
    StringGrid1->requestRepaint();
}

// --- Palette and drops ---------------------------------------------------------------

void TMainForm::paletteMouseDown(PalettePicture *sender, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        imagevalasztas = static_cast<std::uint8_t>(sender->Tag());
}

void TMainForm::paletteDragOver(PalettePicture *sender)
{
    AllHitTestFalse(sender);
    imagevalasztas = static_cast<std::uint8_t>(sender->Tag());
}

// Also runs when a drag the picture started ends, wherever it ended, so the
// palette never stays deaf to the mouse after a drag released off the board.
void TMainForm::paletteMouseUp(PalettePicture *) { AllHitTestTrue(); }

void TMainForm::AllHitTestTrue() { palette_->setHitTest(true); }

void TMainForm::AllHitTestFalse(QObject *sender)
{
    if (qobject_cast<PalettePicture *>(sender))
        palette_->setHitTest(false);
}

void TMainForm::StringGrid1DragOver(QDragMoveEvent *event) { event->setDropAction(Qt::CopyAction); }

// A dropped file loads; a palette picture stamps its shape at the selected
// cell; then the texts are read into the boards and emptied, and the text
// modes take the board as it now stands.
void TMainForm::StringGrid1DragDrop(QDropEvent *event)
{
    const QMimeData &data = *event->mimeData();
    if (const QString name = droppedFileName(data); !name.isEmpty())
        DatFileBetoltes(name);
    if (data.hasFormat(PalettePicture::MimeType) && StringGrid1->selectedRow() != -1) {
        AllHitTestTrue();
        if (const PaletteShape *shape = findPaletteShape(imagevalasztas))
            stampShape(*shape, {SelectedCellCol, SelectedCellRow}, boardSize(), Texts, Matrix, NewMatrix);
    }
    scanTextsIntoBoards(Texts, boardSize(), Matrix, NewMatrix, UndoList);
    AllHitTestTrue();
    Cellatorles();
    const std::optional<DisplayMode> mode = activeDisplayMode(Modes);
    if (mode && *mode != DisplayMode::Colors) {
        MireKlikkelt = static_cast<std::int16_t>(displayModeInfo(*mode).clickText);
        Fomatrix_INI_Uj(Matrix, NewMatrix);
    }
    // Without this the drop would show only at the next paint, which never
    // comes while the simulation is stopped.
    StringGrid1->requestRepaint();
}

// --- Files and help --------------------------------------------------------------------

void TMainForm::DatFileBetoltes(const QString &FileName)
{
    loadBoardFile(*this, FileName);
    StringGrid1->requestRepaint();
    reapplyDisplayMode();
}

void TMainForm::SaveActionExecute()
{
    Timer1->stop();
    saveBoardFile(*this);
}

void TMainForm::ActionOpenExecute() { openBoardFile(*this); }

void TMainForm::ActionReloadExecute()
{
    ClearActionExecute();
    reloadVisibleBoard(LoadedMatrix, boardSize(), Matrix, NewMatrix, Texts);
    reapplyDisplayMode();
}

void TMainForm::ReloadSpeedButtonClick() { ActionReloadExecute(); }

void TMainForm::indexActionExecute() { openHelp(*this); }

void TMainForm::SetActionExecute()
{
    SetForm->show();
    SetForm->raise();
    SetForm->activateWindow();
}

void TMainForm::AboutActionExecute()
{
    About->show();
    About->raise();
    About->activateWindow();
}

// --- Presets ---------------------------------------------------------------------------

// The presets themselves leave the grid alone; the repaint shows the new
// board also while the simulation is stopped.
void TMainForm::GosperActionExecute()
{
    Fomatrix_Glosper1_INI(Matrix, NewMatrix, boardSize());
    StringGrid1->requestRepaint();
}

void TMainForm::CovidaActionExecute()
{
    Fomatrix_Random(Matrix, NewMatrix, boardSize(), Texts, programRandom());
    StringGrid1->requestRepaint();
}

void TMainForm::FullActionExecute()
{
    Fomatrix_FULL(Matrix, NewMatrix, boardSize(), Texts, PresetMarker);
    StringGrid1->requestRepaint();
}

void TMainForm::VerticlaGunsExecute()
{
    Fomatrix_Glosper_Fuggoleges(Matrix, NewMatrix, boardSize(), PresetMarker);
    StringGrid1->requestRepaint();
}

// --- Grid shape ------------------------------------------------------------------------

int TMainForm::StringGridFontResize(int width, int height) { return width > height ? height - 6 : width - 4; }

void TMainForm::StringGridUjOszlopUjrarajzol(int cols, int rows, float width, float height)
{
    if (cols < MinCols || cols > MaxCols)
        return;
    StringGrid1->setRowCount(rows);
    if (StringGrid1->columnCount() > 0)
        StringGrid1->setColumnWidth(0, rounded(width));
    StringGrid1->setColumnCount(cols, rounded(width));
    StringGrid1->setTextFontSize(StringGridFontResize(rounded(width), rounded(height)));
    StringGrid1->requestRepaint();
    reapplyDisplayMode();
}

// Applies the cell size; a text mode is switched to again, and the simulation runs.
void TMainForm::StringGridRajzol(int cols, int rows, float width, float height)
{
    StringGrid1->setRowCount(rows);
    for (int c = 1; c < cols && c < StringGrid1->columnCount(); ++c)
        StringGrid1->setColumnWidth(c, rounded(width));
    StringGrid1->setTextFontSize(StringGridFontResize(rounded(width), rounded(height)));
    StringGrid1->requestRepaint();
    if (const std::optional<DisplayMode> mode = activeDisplayMode(Modes); mode && *mode != DisplayMode::Colors)
        switchDisplayMode(*mode);
    Timer1->start();
}

void TMainForm::ColCountSpinBoxChange()
{
    ColCount = ColCountSpinBox->value();
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);
}

void TMainForm::RowCountSpinBoxChange()
{
    RowCount = RowCountSpinBox->value();
    StringGrid1->setRowCount(RowCount);
    StringGrid1->requestRepaint();
}

void TMainForm::ColWidthSpinBoxChange()
{
    ColWidth = static_cast<float>(ColWidthSpinBox->value());
    StringGrid1->setColumnWidth(0, rounded(ColWidth));
    StringGridRajzol(ColCount, RowCount, ColWidth, RowHeight);
}

void TMainForm::RowHeightSpinBoxChange()
{
    RowHeight = static_cast<float>(RowHeightSpinBox->value());
    StringGrid1->setRowHeight(rounded(RowHeight));
    StringGridRajzol(ColCount, RowCount, ColWidth, RowHeight);
}

void TMainForm::ZoomActionPlusExecute()
{
    RowHeightSpinBox->setValue(RowHeightSpinBox->value() + 1);
    ColWidthSpinBox->setValue(ColWidthSpinBox->value() + 1);
}

void TMainForm::Zoom_Action_minusExecute()
{
    ColWidthSpinBox->setValue(ColWidthSpinBox->value() - 1);
    RowHeightSpinBox->setValue(RowHeightSpinBox->value() - 1);
}

// Colour mode paints each live cell in one of the six cell colours, drawn at random.
void TMainForm::StringGrid1DrawColumnCell(QPainter &painter, int column, const QRect &bounds, int row)
{
    aNewRectFMainForm = bounds.adjusted(-4, -4, 4, 4);
    if (activeDisplayMode(Modes) != DisplayMode::Colors || Modes.writesTexts())
        return;
    if (column < ColCount && row < RowCount && NewMatrix.alive(column, row)) {
        aRowColorMainForm.setColor(QColor::fromRgba(LColorMainForm[programRandom().Random(6)]));
        painter.fillRect(aNewRectFMainForm, aRowColorMainForm);
    }
}

// The menu bar's visibility is the state. Full screen is asked of the window
// manager as such (the EWMH full-screen state, which every such manager
// honours: no frame, the whole screen) rather than built from a frameless
// flag and a maximise: changing the flag re-creates a mapped window, and the
// maximise that follows is lost, leaving a frameless window of the old size.
// Leaving it gives the normal window with the bounds the manager kept.
void TMainForm::ActionBordersStilusValtoExecute()
{
    const bool framed = MenuBar1->isHidden();
    for (QWidget *strip : {static_cast<QWidget *>(MenuBar1), ToolBar1, BalPanel, JobbPanel, AlsoPanel, FelsoPanel,
                           static_cast<QWidget *>(statusBar())})
        strip->setVisible(framed);
    if (framed)
        showNormal();
    else
        showFullScreen();
    // The strips come and go even where the window keeps its size.
    FormResize();
}

// --- Display modes and looks -----------------------------------------------------------

void TMainForm::Cellatorles() { vetrolia::Cellatorles(Texts, boardSize()); }

void TMainForm::MindenClick_False()
{
    vetrolia::MindenClick_False(Modes);
    StringGrid1->requestRepaint();
}

void TMainForm::CursorControl()
{
    const bool anyMode = activeDisplayMode(Modes).has_value();
    StringGrid1->viewport()->setCursor(cur && anyMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Runs the command of the active mode again.
void TMainForm::reapplyDisplayMode()
{
    if (const std::optional<DisplayMode> mode = activeDisplayMode(Modes))
        switchDisplayMode(*mode);
}

// The steps every mode command takes; only digit mode keeps the cell texts.
void TMainForm::switchDisplayMode(DisplayMode mode)
{
    const DisplayModeInfo &info = displayModeInfo(mode);
    if (mode != DisplayMode::Digits)
        Cellatorles();
    AllHitTestTrue();
    MindenClick_False();
    MireKlikkelt = static_cast<std::int16_t>(info.clickText);
    setDisplayMode(Modes, mode);
    CursorControl();
    Fomatrix_INI_Uj(Matrix, NewMatrix);
    StringGrid1->requestRepaint();
    ActionProgramStart = info.settingsNumber;
    action(QString::fromLatin1(displayModeAction(mode)))->setChecked(true);
}

void TMainForm::ColorActionExecute() { switchDisplayMode(DisplayMode::Colors); }
void TMainForm::ColorsSpeedButtonClick() { ColorActionExecute(); }
void TMainForm::BinActionExecute() { switchDisplayMode(DisplayMode::Digits); }
void TMainForm::BinSpeedButtonClick() { BinActionExecute(); }
void TMainForm::ActionChessExecute() { switchDisplayMode(DisplayMode::Chess); }
void TMainForm::ActionSmileExecute() { switchDisplayMode(DisplayMode::Emoji); }

// Every look the window wears comes through here, the plain look of a first
// start included. A sheet sets the board's line colour as it is applied;
// without one the lines go back to the palette's.
void TMainForm::chooseStyleBook(int number)
{
    const QString sheet = styleSheetOf(number);
    if (styleSheet() != sheet) {
        StringGrid1->resetLineColor();
        if (styleSheet().isEmpty())
            dressPlainLook(false);
        applyStyleBook(*this, number);
    }
    if (sheet.isEmpty())
        dressPlainLook(true);
    styleBook_ = isStyleBook(number) ? number : NoStyleBook;
    Stylebookszama = isStyleBook(number) ? number : 0;
}

// The plain look's own touches, taken off again before a sheet is applied so
// every sheet dresses the window as at a start in that style.
void TMainForm::dressPlainLook(bool plain)
{
    toolBar_->dressPlainLook(plain);
    QPalette board;
    if (plain) {
        board.setColor(QPalette::Base, PlainBoardColour);
        board.setColor(QPalette::Mid, PlainBoardLineColour);
    }
    StringGrid1->setPalette(board);
}

void TMainForm::setBoardTextColour(std::uint32_t argb) { StringGrid1->setTextColor(QColor::fromRgba(argb)); }

void TMainForm::repaintBoard() { StringGrid1->requestRepaint(); }

// Hands the stored style and colours to the settings dialog at start-up.
void TMainForm::Indulaskori_beallitasok(TSetForm &dialog)
{
    dialog.setStyleBook(styleBook_);
    // Colours stored in the settings file, up to the first one missing.
    for (int i = 0; i < ColourCount && !ColorString[i].empty(); ++i) {
        LColorMainForm[i] = HexToColor(ColorString[i]);
        dialog.setSampleTextColor(LColorMainForm[6]);
    }
    StringGrid1->requestRepaint();
}

} // namespace vetrolia
