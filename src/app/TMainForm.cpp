#include "app/TMainForm.h"

#include "app/BoardEditor.h"
#include "app/BoardNotes.h"
#include "app/BoardPictures.h"
#include "app/CloseDuringProgress.h"
#include "app/CommandTable.h"
#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/GridShape.h"
#include "app/PaletteFrame.h"
#include "app/PatternCommands.h"
#include "app/PopulationWindow.h"
#include "app/ProgramLanguage.h"
#include "app/SimulationControl.h"
#include "app/ToolBarStrip.h"
#include "app/VetroliaApplication.h"
#include "app/WindowBuilder.h"
#include "app/WindowLook.h"
#include "app/WindowSettings.h"
#include "core/GenerationStep.h"
#include "core/Random.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"
#include "patterns/Presets.h"
#include "storage/SettingsFile.h"
#include "view/BoardGrid.h"
#include "view/PalettePicture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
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
#include <iostream>
#include <utility>

namespace vetrolia {

namespace {

// Spin box values are whole numbers; the fields that hold them may be floats.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

// How long the status bar says that a step back or forward has nowhere to go.
constexpr int MoveRefusedMs = 5000;
// How long it says what a loaded pattern changed.
constexpr int PatternNoteMs = 10'000;

} // namespace

// --- Start-up and shutdown ---------------------------------------------------------

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), toolBar_(std::make_unique<ToolBarStrip>(this))
{
    setObjectName("MainForm");
    helpHost = QStringLiteral(VETROLIA_HELP_HOST);
    simulation_ = std::make_unique<SimulationControl>(
        this, [this](StepVariant variant, bool exiting) { runGenerationStep(variant, exiting); });
    FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::FormCreate()
{
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler([this] { GlobalExceptionHandler(); });
    widgets_ = buildMainWindow(*this, *toolBar_);
    palette_ = std::make_unique<PaletteFrame>(
        *this, PalettePanels{FelsoPanel, BalPanel, JobbPanel, AlsoPanel, ToolBar1, MenuBar1, StringGrid1});
    buildCommands(*this, *MenuBar1, *toolBar_->strip());
    desktop_ = std::make_unique<SystemDesktop>();
    population_ = new PopulationWindow(*desktop_, this);
    animation_ = std::make_unique<BoardAnimation>(this);
    closeDuringProgress_ = std::make_unique<CloseDuringProgress>(*this);
    notes_ = std::make_unique<BoardNotes>(
        *StringGrid1, *notesLabel,
        BoardNotes::Source{[this]() -> const FOMATRIX & { return NewMatrix; }, [this] { return boardSize(); },
                           [this] { return stepVariant(); }, [this] { return lifeRule; },
                           [this] { return Timer1->isActive() && Timer1->interval() < NotesMinimumIntervalMs; }});
    shareCommands(*this, *population_);
    look_ = std::make_unique<WindowLook>(WindowLook::Parts{*this, *StringGrid1, *toolBar_, *palette_, *population_,
                                                           board, editing, ActionProgramStart});
    gridShape_ = std::make_unique<GridShape>(
        GridShape::Parts{board, *StringGrid1, *toolBar_, *look_, *Timer1});
    editor_ = new BoardEditor({board, editing, *StringGrid1, *toolBar_, *look_, *palette_}, this);
    connectHandlers();

    aRowColorMainForm = QBrush(QColor::fromRgba(0xFF000000), Qt::SolidPattern);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->size());
    setWindowState(Qt::WindowMaximized);
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);

    const SettingsLocation settings = setUpSettingsFolder();
    IniFilePath = settings.folder;
    IniFile = settings.file;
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
    history_.start(board);
    StringGrid1->requestRepaint();
    StringGrid1->setFocus();
}

void TMainForm::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    // The spin boxes' text fields would take the window's Ctrl and Alt shortcuts.
    for (QSpinBox *box : {ColCountSpinBox, RowCountSpinBox, ColWidthSpinBox, RowHeightSpinBox, Timer1SpinBox})
        box->installEventFilter(this);
    connect(ColCountSpinBox, &QSpinBox::valueChanged, this, &TMainForm::ColCountSpinBoxChange);
    connect(RowCountSpinBox, &QSpinBox::valueChanged, this, &TMainForm::RowCountSpinBoxChange);
    connect(ColWidthSpinBox, &QSpinBox::valueChanged, this, &TMainForm::ColWidthSpinBoxChange);
    connect(RowHeightSpinBox, &QSpinBox::valueChanged, this, &TMainForm::RowHeightSpinBoxChange);
    connect(Timer1SpinBox, &QSpinBox::valueChanged, this, &TMainForm::Timer1SpinBoxChange);
    // The check box follows the command buttons in the focus chain, as it follows them on the strip.
    QWidget::setTabOrder(speedButton(QStringLiteral("EnabledSpeedButton")), InverseCheckBox);
    for (QAbstractButton *button : ToolBar1->findChildren<QAbstractButton *>())
        button->installEventFilter(this);

    StringGrid1->setTexts(&Texts);
    StringGrid1->setDrawCellHook(
        [this](QPainter &painter, int c, const QRect &bounds, int r) { StringGrid1DrawColumnCell(painter, c, bounds, r); });
    connect(StringGrid1, &BoardGrid::cellSelecting, this, &TMainForm::StringGrid1SelectCell);
    // Fewer columns or rows move the selection without selecting (no click
    // edit); the stamp anchor goes with it.
    connect(StringGrid1, &BoardGrid::selectionClamped, this, [this](int ACol, int ARow) {
        SelectedCellCol = ACol;
        SelectedCellRow = ARow;
    });
    connect(StringGrid1, &BoardGrid::cellClicked, this, &TMainForm::StringGrid1CellClick);
    connect(StringGrid1, &BoardGrid::strokeStarted, this, &TMainForm::StringGrid1StrokeStart);
    connect(StringGrid1, &BoardGrid::strokeMoved, this, &TMainForm::StringGrid1StrokeMove);
    connect(StringGrid1, &BoardGrid::strokeEnded, this, &TMainForm::StringGrid1StrokeEnd);
    connect(StringGrid1, &BoardGrid::hoveredCellChanged, this, [this](int column, int row) {
        editor_->hover(column < 0 ? std::nullopt : std::optional(CellPosition{column, row}));
    });
    StringGrid1->setDragOverHook([this](QDragMoveEvent *event) { StringGrid1DragOver(event); });
    StringGrid1->setDropHook([this](QDropEvent *event) { StringGrid1DragDrop(event); });

    for (PalettePicture *picture : palette_->pictures()) {
        connect(picture, &PalettePicture::pressed, this, &TMainForm::paletteMouseDown);
        connect(picture, &PalettePicture::draggedOver, this, &TMainForm::paletteDragOver);
        connect(picture, &PalettePicture::released, this, &TMainForm::paletteMouseUp);
    }
    connect(editor_, &BoardEditor::spinBoxStepped, this, [this](QSpinBox *box) {
        const std::pair<QSpinBox *, void (TMainForm::*)()> handlers[] = {
            {ColCountSpinBox, &TMainForm::ColCountSpinBoxChange},
            {RowCountSpinBox, &TMainForm::RowCountSpinBoxChange},
            {ColWidthSpinBox, &TMainForm::ColWidthSpinBoxChange},
            {RowHeightSpinBox, &TMainForm::RowHeightSpinBoxChange}};
        for (const auto &[stepped, handler] : handlers)
            if (stepped == box)
                (this->*handler)();
    });
    connect(editor_, &BoardEditor::fileDropped, this, &TMainForm::DatFileBetoltes);
    connect(population_, &PopulationWindow::generationChosen, this, &TMainForm::jumpToGeneration);
    connect(editor_, &BoardEditor::clickEditingSwitchRequested, this, &TMainForm::ActionClickEnableExecute);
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
    // An animation still being computed is given up: closing leaves no file.
    animation_->cancel();
    // The population window goes with this one; whether it was open is kept for the settings.
    populationOpenAtClose_ = population_->isVisible();
    population_->hide();
    for (QWidget *dialog : std::initializer_list<QWidget *>{SetForm, About})
        if (dialog)
            dialog->hide();
}

// Every step thread waits for this window to run its step: let them all
// finish before anything they use goes away.
void TMainForm::FormDestroy()
{
    Timer1->stop();
    stroke_.reset();
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler({});
    drainStepThreads();
    animation_.reset();
    IniIras();
}

void TMainForm::ExitActionExecute() { close(); }
void TMainForm::GlobalExceptionHandler()
{
    Timer1->stop();
    close();
}

void TMainForm::setDesktop(std::unique_ptr<Desktop> desktop)
{
    desktop_ = std::move(desktop);
    population_->setDesktop(*desktop_);
}
void TMainForm::setDialogs(TSetForm *setForm, TAbout *about)
{
    SetForm = setForm;
    About = about;
    aboutOwner_.reset(about);
}

bool TMainForm::IniOlvasas()
{
    const StoredSettings stored = readWindowSettings(IniFile, currentSettings());
    // First, so that whatever is said from here on is said in that language.
    chooseLanguage(stored.extra.language);
    if (!stored.problem.isEmpty()) {
        settingsProblemReported = stored.problem;
        // Until a file loads: the file's name takes the status bar then.
        statusBar()->showMessage(tr("A beállítások nem olvashatók, és kilépéskor sem lesznek mentve: %1 (%2)")
                                     .arg(stored.problem, QDir::toNativeSeparators(IniFile)));
    }
    if (!stored.usable)
        return false;
    applySettings(stored.read);
    setRule(stored.extra.rule);
    setWrapAround(stored.extra.wrapAround);
    stopOnRepeat = stored.extra.stopOnRepeat;
    action(QStringLiteral("StopOnRepeatAction"))->setChecked(stopOnRepeat);
    // The population window opens with the main window, as it was left.
    if (stored.extra.populationWindowOpen)
        QMetaObject::invokeMethod(this, &TMainForm::PopulationActionExecute, Qt::QueuedConnection);
    return true;
}

void TMainForm::applySettings(const SettingsReadResult &read)
{
    const Settings &s = read.settings;
    ColCount = s.ColCount;
    ColCountSpinBox->setValue(s.ColCount);
    RowCount = s.RowCount;
    RowCountSpinBox->setValue(s.RowCount);
    RowHeight = static_cast<float>(s.RowHeight);
    RowHeightSpinBox->setValue(s.RowHeight);
    ColWidth = static_cast<float>(s.CoWidth);
    ColWidthSpinBox->setValue(s.CoWidth);
    Timer1Speed = s.Speed;
    Timer1SpinBox->setValue(s.Speed);
    InverseCheckBox->setChecked(s.InverseCheckBox);
    ActionProgramStart = s.ActionProgramStart;
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);
    PresetMarker = static_cast<std::uint8_t>(s.Mit);
    chooseStyleBook(read.styleApplied ? s.Style : NoStyleBook);
    top = s.Top;
    left = s.Left;
    setWindowState(Qt::WindowNoState);
    resize(s.Width, s.Height);
    palette_->fitSizeToScreen();
    for (int i = 0; i < read.coloursRead; ++i) {
        ColorString[i] = s.ColorString[i];
        LColorMainForm[i] = s.LColorMainForm[i];
    }
    StringGrid1->requestRepaint();
    if (read.coloursRead == ColourCount)
        StringGrid1->setTextColor(QColor::fromRgba(LColorMainForm[6]));
}

Settings TMainForm::currentSettings() const
{
    Settings s;
    s.Style = Stylebookszama;
    s.Mit = PresetMarker;
    s.Top = top;
    s.Left = left;
    s.Width = width();
    s.Height = height();
    s.ColCount = ColCount;
    s.RowCount = RowCount;
    s.RowHeight = rounded(RowHeight);
    s.CoWidth = rounded(ColWidth);
    s.Speed = Timer1Speed;
    s.InverseCheckBox = InverseCheckBox->isChecked();
    s.ActionProgramStart = ActionProgramStart;
    s.LColorMainForm = LColorMainForm;
    return s;
}

void TMainForm::IniIras()
{
    try {
        for (int i = 0; i < ColourCount; ++i)
            ColorString[i] = colorText(LColorMainForm[i]);
        writeWindowSettings(IniFile, currentSettings(),
                            {populationWindowOpen(), stopOnRepeat, lifeRule, wrapAround, language},
                            settingsProblemReported);
    } catch (const std::exception &e) {
        std::cerr << "Vetrolia: "
                  << qPrintable(tr("A beállítások nem lettek mentve: %1").arg(QString::fromLocal8Bit(e.what())))
                  << std::endl;
    }
}

// --- Events ------------------------------------------------------------------------

// The spin boxes' text fields would take Ctrl+A, Ctrl+E and the like for
// themselves; the window's commands come first. A focused toolbar button or
// check box keeps Space, which presses it, from the step command.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (overridesCommand(*this, key)) {
            event->ignore();
            return true;
        }
        if (qobject_cast<QAbstractButton *>(watched) && key.key() == Qt::Key_Space && !key.modifiers()) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The live-cell count is brought up to date as the window is about to
// repaint (the board's frames included), so it changes with the display,
// never more often, and its own repaint joins that one.
bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && populationLabel)
        showPopulation();
    return QMainWindow::event(event);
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
    if (palette_ && palette_->sizeToFit())
        FormResize();
}

void TMainForm::FormResize()
{
    if (palette_)
        palette_->follow();
}

// Shows a dialog beside the window, in front, without blocking it.
void TMainForm::showBeside(QWidget *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// --- Collaborators' views for tests and benchmarks -------------------------------------

PalettePicture *TMainForm::picture(const QString &name) const { return palette_->picture(name); }
const std::vector<PalettePicture *> &TMainForm::palettePictures() const { return palette_->pictures(); }

QAction *TMainForm::action(const QString &name) const { return findChild<QAction *>(name, Qt::FindDirectChildrenOnly); }

QToolButton *TMainForm::speedButton(const QString &name) const { return GroupBox1->findChild<QToolButton *>(name); }

quint64 TMainForm::stepsComputed() const { return simulation_->stepsComputed(); }
std::size_t TMainForm::pendingSteps() const { return simulation_->pendingSteps(); }
bool TMainForm::drainStepThreads(int deadlineMs) { return simulation_->drain(deadlineMs); }

// --- Simulation ----------------------------------------------------------------------

void TMainForm::Timer1Timer()
{
    ++allapotszamlalo;
    simulation_->startStep(Matrix, NewMatrix, stepVariant(), kilepes_a_programbol);
    StringGrid1->requestRepaint();
    toolBar_->showGeneration(allapotszamlalo);
}

// The generation takes the counter's number, less the ticks whose steps
// are still to come (the counter counts ticks, and may run ahead).
void TMainForm::runGenerationStep(StepVariant variant, bool exiting)
{
    // A stroke drawn while the simulation runs is an edit between generations.
    if (stroke_)
        recordEdit();
    StepContext ctx{Matrix, NewMatrix, Texts, boardSize(), Modes, exiting, programRandom(), lifeRule};
    runStep(variant, ctx);
    const long long generation = std::max(0LL, allapotszamlalo - simulation_->owedSteps());
    history_.recordGeneration(board, variant, generation, population_->series(), lifeRule);
    population_->seriesChanged();
    if (history_.cycleFoundHere()) {
        reportCycle();
        if (stopOnRepeat)
            Timer1->stop();
    }
    // The tick's repaint may come before its step; a single step shows at once.
    StringGrid1->requestRepaint();
}

void TMainForm::reportCycle()
{
    if (!history_.cycleFoundHere())
        return;
    const Cycle &cycle = *history_.cycle();
    cycleReport_ =
        cycle.extinct
            ? tr("Kihalt a(z) %1. generációban").arg(cycle.firstGeneration)
            : tr("Ismétlődik a(z) %1. generációtól, periódus: %2").arg(cycle.firstGeneration).arg(cycle.period);
    statusBar()->showMessage(cycleReport_);
}

// --- History ---------------------------------------------------------------------------

TMainForm::EditScope::~EditScope()
{
    if (--window_.editDepth_ == 0)
        window_.recordEdit();
}

// Losing the history is better than losing the program: should recording
// fail, the history starts again from the board as it stands.
void TMainForm::recordEdit()
{
    const bool restart = std::exchange(seriesRestart_, false);
    if (movingInHistory_)
        return;
    // What the status bar said of the board's cycle is not true of an edited
    // board; a command that changed nothing (a copy, a key that moved the
    // selection) leaves it standing.
    const auto forgetCycleReport = [this] {
        if (!cycleReport_.isEmpty() && statusBar()->currentMessage() == cycleReport_)
            statusBar()->clearMessage();
    };
    try {
        if (history_.recordEdit(board, population_->series(), restart))
            forgetCycleReport();
    } catch (const std::exception &e) {
        std::cerr << "Vetrolia: the history starts again: " << e.what() << std::endl;
        history_.start(board);
        forgetCycleReport();
    }
    population_->seriesChanged();
}

void TMainForm::BackActionExecute()
{
    if (history_.atOldest())
        statusBar()->showMessage(tr("Ennél korábbi állapot nincs megőrizve"), MoveRefusedMs);
    else
        goToHistory(history_.position() - 1);
}

void TMainForm::ForwardActionExecute()
{
    if (history_.atNewest())
        statusBar()->showMessage(tr("Nincs következő állapot"), MoveRefusedMs);
    else
        goToHistory(history_.position() + 1);
}

void TMainForm::jumpToGeneration(long long generation)
{
    if (const std::optional<std::size_t> index = history_.findGeneration(generation))
        goToHistory(*index);
    else
        statusBar()->showMessage(tr("A(z) %1. generáció már nincs megőrizve").arg(generation), MoveRefusedMs);
}

// The simulation stops, and the steps its ticks asked for are dropped: they
// would move the board on from the state put back. The size boxes take the
// entry's size first, as their handlers redraw the texts the entry brings.
void TMainForm::goToHistory(std::size_t index)
{
    Timer1->stop();
    simulation_->discardPending();
    movingInHistory_ = true;
    const BoardSize size = history_.sizeAt(index);
    RowCountSpinBox->setValue(size.rows);
    ColCountSpinBox->setValue(size.cols);
    const bool textsFit = history_.moveTo(index, board, population_->series());
    if (!textsFit)
        reapplyDisplayMode();
    movingInHistory_ = false;
    toolBar_->showGeneration(allapotszamlalo);
    population_->seriesChanged();
    statusBar()->clearMessage();
    reportCycle();
    StringGrid1->requestRepaint();
}

void TMainForm::StopOnRepeatActionExecute()
{
    stopOnRepeat = action(QStringLiteral("StopOnRepeatAction"))->isChecked();
}

// "Visszacsatolás" ticked steps every visible cell; unticked, the inner cells only.
StepVariant TMainForm::stepVariant() const
{
    if (wrapAround)
        return StepVariant::Torus;
    return InverseCheckBox->isChecked() ? StepVariant::All : StepVariant::Inner;
}

void TMainForm::NeighboursActionExecute()
{
    notes_->showCounts(action(QStringLiteral("NeighboursAction"))->isChecked());
}

void TMainForm::NextGenerationActionExecute()
{
    notes_->showMarks(action(QStringLiteral("NextGenerationAction"))->isChecked());
}

void TMainForm::WrapActionExecute() { setWrapAround(action(QStringLiteral("WrapAction"))->isChecked()); }

void TMainForm::setWrapAround(bool on)
{
    wrapAround = on;
    action(QStringLiteral("WrapAction"))->setChecked(on);
    InverseCheckBox->setEnabled(!on);
    InverseCheckBox->setToolTip(on ? tr("Körbeérő táblán nincs szerepe: minden cella lép") : QString());
}

void TMainForm::chooseLanguage(Language chosen)
{
    language = chosen;
    installLanguage(chosen);
}

void TMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// The texts the window keeps on show; a passing status message keeps its language.
void TMainForm::retranslate()
{
    retranslateCommands(*this, *MenuBar1, *toolBar_->strip());
    toolBar_->retranslate();
    nameFileFilters(widgets_);
    setRule(lifeRule);
    setWrapAround(wrapAround);
    showPopulation();
    showOrientation();
    if (notes_)
        notes_->retranslate();
}

void TMainForm::setRule(const LifeRule &rule)
{
    lifeRule = rule;
    ruleLabel->setText(tr("Szabály: %1").arg(QString::fromStdString(ruleText(rule))));
    ruleLabel->setVisible(!rule.isConway());
}

void TMainForm::StartStopActionExecute()
{
    AllHitTestTrue();
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}

void TMainForm::StartSpeedButtonClick() { action(QStringLiteral("StartStopAction"))->trigger(); }

void TMainForm::PopulationActionExecute() { population_->toggle(); }
bool TMainForm::populationWindowOpen() const { return populationOpenAtClose_.value_or(population_->isVisible()); }

// The steps the timer has asked for are dropped: they would move the new
// board on while the counter, set back, says it has not moved.
void TMainForm::boardRestarted()
{
    simulation_->discardPending();
    seriesRestart_ = true;
}

// The step runs as a tick's does: counted, on a step thread, with the
// variant and texts of the moment.
void TMainForm::StepActionExecute()
{
    Timer1->stop();
    Timer1Timer();
}

void TMainForm::showPopulation()
{
    populationLabel->setText(tr("Élő sejtek: %1").arg(population(NewMatrix, boardSize())));
}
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
    const EditScope edit(*this);
    board.markCellLive({ACol, ARow}, MireKlikkelt);
    StringGrid1->requestRepaint();
}

void TMainForm::StringGrid1CellClick(int, int)
{
    const EditScope edit(*this);
    AllHitTestTrue();
    if (!cur)
        UtolsoKatt(utoljarabekattintottelem);
}

void TMainForm::UtolsoKatt(std::uint8_t &bekatt)
{
    if (bekatt < StampShapeCount)
        stampAtSelection(StampShape(bekatt));
}

void TMainForm::stampAtSelection(const PaletteShape &shape) { editor_->stampAtSelection(shape); }
void TMainForm::Kozos_Dolgok() { editor_->readTextsBack(); }
void TMainForm::StringGrid1KeyDown(QKeyEvent *event)
{
    const EditScope edit(*this);
    editor_->keyDown(*event);
}

void TMainForm::ActionClickEnableExecute()
{
    cur = !cur;
    CursorControl();
    editor_->clickEditingChanged();
}

void TMainForm::StringGrid1StrokeStart(Qt::MouseButton button, int column, int row)
{
    stroke_.emplace(*this);
    editor_->beginStroke(button, {column, row});
}

void TMainForm::StringGrid1StrokeMove(int column, int row) { editor_->continueStroke({column, row}); }

void TMainForm::StringGrid1StrokeEnd()
{
    editor_->endStroke();
    stroke_.reset();
}

void TMainForm::TurnActionExecute()
{
    editing.placementOrientation = editing.placementOrientation.turned();
    showOrientation();
}

void TMainForm::MirrorActionExecute()
{
    editing.placementOrientation = editing.placementOrientation.mirroredLeftRight();
    showOrientation();
}

void TMainForm::showOrientation()
{
    // Shapes landing as drawn say nothing: the label is empty and hidden, as at start-up.
    const Orientation &o = editing.placementOrientation;
    orientationLabel->setText(o.isIdentity() ? QString()
                                             : tr("Forgatás: %1°").arg(o.quarterTurns * 90) +
                                                   (o.mirrored ? tr(", tükrözve") : QString()));
    orientationLabel->setVisible(!o.isIdentity());
    editor_->refreshPreview();
}

void TMainForm::ClearActionExecute()
{
    const EditScope edit(*this);
    AllHitTestTrue();
    allapotszamlalo = 0;
    board.clearVisible();
    boardRestarted();
    StringGrid1->requestRepaint();
}

void TMainForm::UndoActionExecute()
{
    const EditScope edit(*this);
    if (!board.undoLastCell())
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

// A picture's drag keeps the shape it carries: a quick hand is already over
// the next picture when the drag begins, and that picture must not take the
// pressed one's place. Any other drag chooses the picture it passes.
void TMainForm::paletteDragOver(PalettePicture *sender, int carriedTag)
{
    AllHitTestFalse(sender);
    imagevalasztas = static_cast<std::uint8_t>(carriedTag != 0 ? carriedTag : sender->Tag());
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

void TMainForm::StringGrid1DragOver(QDragMoveEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    editor_->dragOver(*event->mimeData());
}
void TMainForm::StringGrid1DragDrop(QDropEvent *event)
{
    const EditScope edit(*this);
    editor_->drop(*event->mimeData());
}

// --- Files and help --------------------------------------------------------------------

void TMainForm::DatFileBetoltes(const QString &FileName)
{
    const EditScope edit(*this);
    if (const std::optional<LoadedBoard> loaded = loadBoardFile(FileName, board, desktop(), this)) {
        statusBar()->clearMessage();
        FileNameLabel->setText(FileName);
        reportClipped(*statusBar(), loaded->clipped);
        boardRestarted();
        followPattern(*loaded);
    }
    StringGrid1->requestRepaint();
    reapplyDisplayMode();
}

// A pattern that names its rule or its grid is run as it was made; the
// status bar says what changed, after what did not fit, if anything.
void TMainForm::followPattern(const LoadedBoard &loaded)
{
    QStringList changes;
    if (loaded.rule && *loaded.rule != lifeRule) {
        setRule(*loaded.rule);
        changes << tr("A minta szabálya lett érvényes: %1.").arg(QString::fromStdString(ruleText(lifeRule)));
    }
    if (loaded.grid && (loaded.grid->kind == BoundedGrid::Kind::Torus) != wrapAround) {
        setWrapAround(!wrapAround);
        changes << (wrapAround ? tr("A minta körbeérő táblára készült: a szélek körbeérnek.")
                               : tr("A minta határolt táblára készült: a szélek nem érnek körbe."));
    }
    if (changes.isEmpty())
        return;
    if (loaded.clipped > 0)
        changes << statusBar()->currentMessage();
    statusBar()->showMessage(changes.join(QLatin1Char(' ')), PatternNoteMs);
}

void TMainForm::SaveActionExecute()
{
    Timer1->stop();
    saveBoardFile(*SaveDialog1, board, desktop(), this);
}

void TMainForm::ActionOpenExecute()
{
    if (const QString name = chosenFileName(*OpenDialog1, desktop(), this); !name.isEmpty())
        DatFileBetoltes(name);
}

void TMainForm::ActionReloadExecute()
{
    const EditScope edit(*this);
    ClearActionExecute();
    board.reloadVisible();
    reapplyDisplayMode();
}

void TMainForm::ReloadSpeedButtonClick() { action(QStringLiteral("ActionReload"))->trigger(); }
void TMainForm::ExportActionExecute() { exportPattern(board, lifeRule, wrapAround, desktop(), this); }
void TMainForm::CopyActionExecute()
{
    QGuiApplication::clipboard()->setText(copiedPattern(board, lifeRule, wrapAround));
}

PictureColours TMainForm::pictureColours() const
{
    const auto rgb = [](QColor colour) {
        return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue())};
    };
    return {rgb(QColor::fromRgba(LColorMainForm[1])), rgb(StringGrid1->boardColor()), rgb(StringGrid1->lineColor())};
}

int TMainForm::gridCellSize() const
{
    return std::clamp(rounded(ColWidth), MinPictureCellSize, MaxPictureCellSize);
}

void TMainForm::PictureActionExecute()
{
    saveBoardPicture(board.NewMatrix, board.size(), pictureColours(), gridCellSize(), desktop(), this);
}

void TMainForm::AnimationActionExecute()
{
    AnimationRequest request;
    request.size = board.size();
    request.colours = pictureColours();
    request.variant = stepVariant();
    request.rule = lifeRule;
    animation_->start(board.NewMatrix, request, gridCellSize(), desktop());
}

// A pasted pattern is stamped like a palette shape: its cells turn live
// through "1" texts read into the boards, so they are recorded for undo and
// the display mode's texts follow.
void TMainForm::PasteActionExecute()
{
    const EditScope edit(*this);
    const std::optional<CellPosition> at =
        StringGrid1->selectedRow() == -1 ? std::nullopt : std::optional(CellPosition{SelectedCellCol, SelectedCellRow});
    if (const std::optional<long long> clipped =
            pastePattern(board, at, editing.placementOrientation, desktop(), this)) {
        Kozos_Dolgok();
        repaintBoard();
        reportClipped(*statusBar(), *clipped);
    }
}

void TMainForm::indexActionExecute() { openHelp(helpHost, desktop(), this, language == Language::English); }

void TMainForm::SetActionExecute() { showBeside(SetForm); }
void TMainForm::AboutActionExecute() { showBeside(About); }

// --- Presets ---------------------------------------------------------------------------

// The presets themselves leave the grid alone; the repaint shows the new
// board also while the simulation is stopped.
void TMainForm::GosperActionExecute()
{
    const EditScope edit(*this);
    Fomatrix_Glosper1_INI(Matrix, NewMatrix, boardSize());
    presetApplied();
}

void TMainForm::FullActionExecute()
{
    const EditScope edit(*this);
    Fomatrix_FULL(Matrix, NewMatrix, boardSize(), Texts, PresetMarker);
    presetApplied();
}

void TMainForm::CovidaActionExecute()
{
    const EditScope edit(*this);
    Fomatrix_Random(Matrix, NewMatrix, boardSize(), Texts, programRandom());
    presetApplied();
}

void TMainForm::VerticlaGunsExecute()
{
    const EditScope edit(*this);
    Fomatrix_Glosper_Fuggoleges(Matrix, NewMatrix, boardSize(), PresetMarker);
    presetApplied();
}

void TMainForm::presetApplied()
{
    boardRestarted();
    repaintBoard();
}

// --- Grid shape ------------------------------------------------------------------------

int TMainForm::StringGridFontResize(int width, int height) { return vetrolia::StringGridFontResize(width, height); }

void TMainForm::StringGridUjOszlopUjrarajzol(int cols, int rows, float w, float h)
{
    gridShape_->reshape(cols, rows, w, h);
}
void TMainForm::StringGridRajzol(int cols, int rows, float w, float h) { gridShape_->resizeCells(cols, rows, w, h); }

void TMainForm::ColCountSpinBoxChange()
{
    const EditScope edit(*this);
    ColCount = ColCountSpinBox->value();
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);
}

// Only the rows change: no new font, no display mode again, the timer as it was.
void TMainForm::RowCountSpinBoxChange()
{
    const EditScope edit(*this);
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
void TMainForm::ZoomActionPlusExecute() { gridShape_->zoom(+1); }
void TMainForm::Zoom_Action_minusExecute() { gridShape_->zoom(-1); }

void TMainForm::StringGrid1DrawColumnCell(QPainter &painter, int c, const QRect &bounds, int r)
{
    aNewRectFMainForm = bounds.adjusted(-4, -4, 4, 4);
    if (activeDisplayMode(Modes) != DisplayMode::Colors || Modes.writesTexts())
        return;
    if (c < ColCount && r < RowCount && NewMatrix.alive(c, r)) {
        aRowColorMainForm.setColor(QColor::fromRgba(LColorMainForm[programRandom().Random(6)]));
        painter.fillRect(aNewRectFMainForm, aRowColorMainForm);
    }
}

void TMainForm::ActionBordersStilusValtoExecute() { palette_->switchFullScreen(); }

// --- Display modes and looks -----------------------------------------------------------

void TMainForm::Cellatorles() { vetrolia::Cellatorles(Texts, boardSize()); }
void TMainForm::MindenClick_False()
{
    vetrolia::MindenClick_False(Modes);
    StringGrid1->requestRepaint();
}

void TMainForm::CursorControl() { look_->showCursor(); }
void TMainForm::reapplyDisplayMode() { look_->reapplyDisplayMode(); }
void TMainForm::switchDisplayMode(DisplayMode mode) { look_->switchDisplayMode(mode); }

// The mode commands; the toolbar's buttons run the same actions.
void TMainForm::ColorActionExecute() { switchDisplayMode(DisplayMode::Colors); }
void TMainForm::ColorsSpeedButtonClick() { action(QStringLiteral("ColorAction"))->trigger(); }
void TMainForm::BinActionExecute() { switchDisplayMode(DisplayMode::Digits); }
void TMainForm::BinSpeedButtonClick()
{
    action(QStringLiteral("BinAction"))->trigger();
    CursorControl();
}
void TMainForm::ActionChessExecute() { switchDisplayMode(DisplayMode::Chess); }
void TMainForm::ActionSmileExecute() { switchDisplayMode(DisplayMode::Emoji); }

void TMainForm::chooseStyleBook(int number)
{
    styleBook_ = look_->choose(number);
    Stylebookszama = isStyleBook(number) ? number : 0;
}

// The settings dialog has just put its default colours in place; the
// colours the settings file held come back from their spelling, up to the
// first one missing.
void TMainForm::Indulaskori_beallitasok(TSetForm &dialog)
{
    dialog.setStyleBook(styleBook());
    for (int i = 0; i < ColourCount && !ColorString[i].empty(); ++i) {
        LColorMainForm[i] = HexToColor(ColorString[i]);
        dialog.setSampleTextColor(LColorMainForm[6]);
    }
    StringGrid1->requestRepaint();
}

void TMainForm::setBoardTextColour(std::uint32_t argb) { StringGrid1->setTextColor(QColor::fromRgba(argb)); }
void TMainForm::repaintBoard() { StringGrid1->requestRepaint(); }

} // namespace vetrolia
