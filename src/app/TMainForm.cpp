#include "TMainForm.h"

#include "BoardGrid.h"
#include "FileIO.h"
#include "GenerationStep.h"
#include "Presets.h"
#include "Random.h"
#include "TQLMkiszamolThread.h"
#include "TSetForm.h"
#include "VetroliaApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

using namespace vetrolia;

namespace {

QSpinBox *makeSpinBox(QWidget *parent, const char *name, int min, int max, int value, QRect geometry)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    box->setGeometry(geometry);
    return box;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QWidget *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    return panel;
}

// Spin box values are whole numbers; the fields that hold them may be floats.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

// --- Start-up -----------------------------------------------------------------

void TMainForm::FormCreate()
{
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler([this] { GlobalExceptionHandler(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    // Strips from the top: toolbar, palette, menu bar; then the board between
    // the side palettes; the status bar at the bottom.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    column->addWidget(ToolBar1);
    FelsoPanel = makePanel(central, "FelsoPanel");
    FelsoPanel->setFixedHeight(64);
    column->addWidget(FelsoPanel);
    MenuBar1 = new QMenuBar(central);
    MenuBar1->setObjectName("MenuBar1");
    MenuBar1->setNativeMenuBar(false);
    MenuBar1->setFixedHeight(24);
    column->addWidget(MenuBar1);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    BalPanel = makePanel(central, "BalPanel");
    BalPanel->setFixedWidth(64);
    JobbPanel = makePanel(central, "JobbPanel");
    JobbPanel->setFixedWidth(64);
    StringGrid1 = new BoardGrid(central);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setTexts(&Texts);
    StringGrid1->setDrawCellHook([this](QPainter &painter, int c, const QRect &bounds, int r) {
        StringGrid1DrawColumnCell(painter, c, bounds, r);
    });
    middle->addWidget(BalPanel);
    middle->addWidget(StringGrid1, 1);
    middle->addWidget(JobbPanel);
    column->addLayout(middle, 1);
    setCentralWidget(central);
    FileNameLabel = new QLabel(this);
    FileNameLabel->setObjectName("FileNameLabel");
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setFixedHeight(22);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(FileNameLabel, 1);
    buildMenus();

    kilepes_a_programbol = false;
    aRowColorMainForm = QBrush(QColor::fromRgba(0xFF000000), Qt::SolidPattern);
    RowCount = 100;
    ColCount = 180;
    ColWidth = 0;
    RowHeight = 0;
    left = 0;
    top = 0;

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->size());
    setWindowState(Qt::WindowMaximized);
    StringGridUjOszlopUjrarajzol(ColCount, RowCount, ColWidth, RowHeight);

    setUpSettingsFolder();
    if (QFileInfo::exists(IniFile)) {
        IniOlvasas();
    } else {
        Timer1SpinBoxChange();
        RowCountSpinBoxChange();
        RowHeightSpinBoxChange();
        ColWidthSpinBoxChange();
        ColCountSpinBoxChange();
    }

    Fomatrix_Glosper1_INI(Matrix, NewMatrix, {ColCount, RowCount});
    setWindowTitle(QStringLiteral("Vetrolia"));
    FileNameLabel->clear();
    switch (ActionProgramStart) {
    case 0: ColorActionExecute(); break;
    case 1: BinActionExecute(); break;
    case 2: ActionChessExecute(); break;
    case 3: ActionSmileExecute(); break;
    default: break;
    }
    utoljarabekattintottelem = 5;
    StringGrid1->requestRepaint();
    StringGrid1->setFocus();
}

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

// The settings live in "Morvaki" under the per-user configuration folder. A
// folder that cannot be made stops the start-up before any window shows.
void TMainForm::setUpSettingsFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    IniFilePath = QDir::toNativeSeparators(base + QStringLiteral("/Morvaki"));
    IniFile = QDir::toNativeSeparators(IniFilePath + QStringLiteral("/beallit.ini"));
    std::error_code error;
    const std::filesystem::path folder = IniFilePath.toStdString();
    // Parents are made too: a fresh account may have no configuration folder yet.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        throw std::runtime_error("cannot create the settings folder " + folder.string() + ": " +
                                 (error ? error.message() : std::string("not a folder")));
}

void TMainForm::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setFixedHeight(40);
    GroupBox1 = new QGroupBox(QStringLiteral("Eszköztár"), ToolBar1);
    GroupBox1->setObjectName("GroupBox1");
    // The toolbar's places are fixed; a compact font keeps every caption within them.
    QFont compact = GroupBox1->font();
    compact.setPointSizeF(7.5);
    GroupBox1->setFont(compact);
    auto *strip = new QVBoxLayout(ToolBar1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(GroupBox1);

    QWidget *g = GroupBox1;
    makeLabel(g, "Label1", QStringLiteral("Oszlopszám"), {2, 16, 71, 17});
    ColCountSpinBox = makeSpinBox(g, "ColCountSpinBox", MinCols, MaxCols, 113, {77, 12, 70, 22});
    makeLabel(g, "Label2", QStringLiteral("SorokSzáma"), {165, 16, 71, 17});
    RowCountSpinBox = makeSpinBox(g, "RowCountSpinBox", MinRows, MaxRows, 63, {230, 12, 70, 22});
    makeLabel(g, "Label3", QStringLiteral(" Szélesség"), {320, 16, 60, 17});
    ColWidthSpinBox = makeSpinBox(g, "ColWidthSpinBox", 8, 40, 10, {376, 12, 70, 22});
    makeLabel(g, "Label4", QStringLiteral("Magasság"), {470, 16, 60, 17});
    RowHeightSpinBox = makeSpinBox(g, "RowHeightSpinBox", 8, 40, 10, {530, 12, 70, 22});
    makeLabel(g, "Label5", QStringLiteral("Sebesség"), {620, 16, 53, 17});
    Timer1SpinBox = makeSpinBox(g, "Timer1SpinBox", 1, 250, 1, {670, 12, 60, 22});
    for (QSpinBox *box : {ColCountSpinBox, RowCountSpinBox, ColWidthSpinBox, RowHeightSpinBox, Timer1SpinBox})
        box->installEventFilter(this);
    connect(ColCountSpinBox, &QSpinBox::valueChanged, this, &TMainForm::ColCountSpinBoxChange);
    connect(RowCountSpinBox, &QSpinBox::valueChanged, this, &TMainForm::RowCountSpinBoxChange);
    connect(ColWidthSpinBox, &QSpinBox::valueChanged, this, &TMainForm::ColWidthSpinBoxChange);
    connect(RowHeightSpinBox, &QSpinBox::valueChanged, this, &TMainForm::RowHeightSpinBoxChange);
    connect(Timer1SpinBox, &QSpinBox::valueChanged, this, &TMainForm::Timer1SpinBoxChange);

    makeSpeedButton("StartSpeedButton", QStringLiteral("🕛"), QStringLiteral("Start/Stop"), 750,
                    [this] { StartSpeedButtonClick(); });
    makeSpeedButton("ColorsSpeedButton", QStringLiteral("🌈"), QStringLiteral("Színes cellák"), 790,
                    [this] { ColorsSpeedButtonClick(); });
    makeSpeedButton("BinSpeedButton", QStringLiteral("10101"), QStringLiteral("Számok"), 830,
                    [this] { BinSpeedButtonClick(); });
    makeSpeedButton("ChessSpeedButton", QStringLiteral("♔ ♕"), QStringLiteral("Sakk figurák"), 870,
                    [this] { ActionChessExecute(); });
    makeSpeedButton("SmileSpeedButton", QStringLiteral("☺ ☹"), QStringLiteral("Emoji"), 910,
                    [this] { ActionSmileExecute(); });
    // Board files and click editing arrive with their own commands.
    makeSpeedButton("SpeedButton1", QStringLiteral("📥"), QStringLiteral("Mentés"), 950, {});
    makeSpeedButton("LoadSpeedButton", QStringLiteral("📤"), QStringLiteral("Beolvasás"), 990, {});
    makeSpeedButton("ReloadSpeedButton", QStringLiteral("🔄"), QStringLiteral("Újrabeolvas"), 1030, {});
    makeSpeedButton("ClearSpeedButton", QStringLiteral("❎"), QStringLiteral("Cellák törlése"), 1070,
                    [this] { ClearActionExecute(); });
    makeSpeedButton("EnabledSpeedButton", QStringLiteral("👆"), QStringLiteral("Kattintási engedély"), 1110, {});

    InverseCheckBox = new QCheckBox(QStringLiteral("Visszacsatolás"), g);
    InverseCheckBox->setObjectName("InverseCheckBox");
    InverseCheckBox->setGeometry(1150, 14, 107, 19);
    QLabel *generation = makeLabel(g, "Label6", QStringLiteral("Generáció"), {1268, 16, 70, 17});
    generation->setStyleSheet(QStringLiteral("color: #00FF7F;"));
    IteraciosLabel = makeLabel(g, "IteraciosLabel", QStringLiteral("0"), {1330, 16, 100, 17});
    IteraciosLabel->setStyleSheet(QStringLiteral("color: #FFFF00;"));
}

QToolButton *TMainForm::makeSpeedButton(const char *name, const QString &text, const QString &hint, int x,
                                        std::function<void()> handler)
{
    auto *button = new QToolButton(GroupBox1);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setGeometry(x, 12, 40, 22);
    button->setAutoRaise(true);
    if (handler)
        connect(button, &QToolButton::clicked, this, std::move(handler));
    else
        button->setEnabled(false);
    return button;
}

QAction *TMainForm::makeAction(const char *name, const QString &text, const QKeySequence &shortcut,
                               std::function<void()> handler)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        connect(a, &QAction::triggered, this, std::move(handler));
    else
        a->setEnabled(false); // wired by the feature that brings it
    addAction(a); // shortcuts work with the menu bar hidden too
    return a;
}

void TMainForm::buildMenus()
{
    QAction *help = makeAction("indexAction", "Help", Qt::Key_F6, {});
    QAction *about = makeAction("AboutAction", "About", Qt::Key_F7, {});
    QAction *config = makeAction("SetAction", "Config", Qt::CTRL | Qt::Key_G, {});
    QAction *save = makeAction("SaveAction", "Save", Qt::CTRL | Qt::Key_S, {});
    QAction *clear = makeAction("ClearAction", "Clear", Qt::Key_F12, [this] { ClearActionExecute(); });
    QAction *colors = makeAction("ColorAction", "Colors", Qt::CTRL | Qt::Key_A, [this] { ColorActionExecute(); });
    QAction *bin = makeAction("BinAction", "Bin", Qt::CTRL | Qt::Key_B, [this] { BinActionExecute(); });
    QAction *gosper = makeAction("GosperAction", "Gosper Glider Gun", Qt::Key_F8, {});
    QAction *random = makeAction("CovidaAction", "Random", Qt::Key_F9, {});
    QAction *full = makeAction("FullAction", "Full Shapes", Qt::Key_F10, {});
    QAction *vertical = makeAction("VerticlaGuns", "Vertical Gun", Qt::Key_F11, {});
    QAction *startStop =
        makeAction("StartStopAction", "Start/Stop", Qt::Key_F3, [this] { StartStopActionExecute(); });
    QAction *zoomOut = makeAction("Zoom_Action_minus", "Zoom-", Qt::Key_F5, [this] { Zoom_Action_minusExecute(); });
    QAction *zoomIn = makeAction("ZoomActionPlus", "Zoom+", Qt::Key_F4, [this] { ZoomActionPlusExecute(); });
    QAction *undo = makeAction("UndoAction", "Undo", Qt::CTRL | Qt::Key_Z, [this] { UndoActionExecute(); });
    QAction *open = makeAction("ActionOpen", "Open", Qt::CTRL | Qt::Key_O, {});
    QAction *clickEnable = makeAction("ActionClickEnable", "Click Enabled", Qt::Key_E, {});
    QAction *chess = makeAction("ActionChess", "Chess", Qt::CTRL | Qt::Key_E, [this] { ActionChessExecute(); });
    QAction *smile = makeAction("ActionSmile", "Smile", Qt::CTRL | Qt::Key_F, [this] { ActionSmileExecute(); });
    QAction *fullScreen = makeAction("ActionBordersStilusValto", "FULL Screen", Qt::Key_F1, {});
    QAction *exit = makeAction("ExitAction", "Exit", Qt::ALT | Qt::Key_F4, [this] { ExitActionExecute(); });
    QAction *reload = makeAction("ActionReload", "Reload", Qt::CTRL | Qt::Key_R, {});

    // A menu entry shows its own text and runs its action; the shortcut is
    // shown beside it but stays with the action, so it also works while the
    // menu bar is hidden.
    const auto entry = [this](QMenu *menu, QAction *target, const QString &text) {
        QString label = text;
        if (!target->shortcut().isEmpty())
            label += QLatin1Char('\t') + target->shortcut().toString(QKeySequence::NativeText);
        QAction *item = menu->addAction(label);
        item->setObjectName(target->objectName() + QStringLiteral("Item"));
        item->setEnabled(target->isEnabled());
        connect(item, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::changed, item, [item, target] { item->setEnabled(target->isEnabled()); });
    };

    QMenu *file = MenuBar1->addMenu(QStringLiteral("Fájl"));
    entry(file, open, QStringLiteral("Megnyitás"));
    entry(file, reload, QStringLiteral("Újrabetölt"));
    entry(file, save, QStringLiteral("Mentés"));
    file->addSeparator();
    entry(file, exit, QStringLiteral("Kiépés"));

    QMenu *view = MenuBar1->addMenu(QStringLiteral("Nézet"));
    entry(view, startStop, startStop->text());
    entry(view, zoomIn, QStringLiteral("Nagyítás"));
    entry(view, zoomOut, QStringLiteral("Kicsinyítés"));
    view->addSeparator();
    entry(view, clear, QStringLiteral("Cellák törlése"));
    entry(view, fullScreen, QStringLiteral("Teljes képernyő"));
    entry(view, clickEnable, QStringLiteral("Egérkattintás cellába enged"));
    entry(view, undo, QStringLiteral("Visszavonás"));

    QMenu *settings = MenuBar1->addMenu(QStringLiteral("Beállítások"));
    entry(settings, config, QStringLiteral("Beállít"));

    QMenu *shapes = MenuBar1->addMenu(QStringLiteral("Alakzatok"));
    entry(shapes, gosper, QStringLiteral("Vízszintes fegyver"));
    entry(shapes, random, QStringLiteral("Véletlen"));
    entry(shapes, full, QStringLiteral("Összes cella"));
    entry(shapes, vertical, QStringLiteral("Függőleges fegyver"));
    entry(shapes, smile, QStringLiteral("Emoji"));
    entry(shapes, bin, QStringLiteral("Számok"));
    entry(shapes, colors, QStringLiteral("Színes négyzetek"));
    entry(shapes, chess, QStringLiteral("Sakk"));

    QMenu *helpMenu = MenuBar1->addMenu(QStringLiteral("Segítség"));
    entry(helpMenu, help, QStringLiteral("Index"));
    entry(helpMenu, about, QStringLiteral("Névjegy"));
}

QAction *TMainForm::action(const QString &name) const
{
    for (QAction *a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QToolButton *TMainForm::speedButton(const QString &name) const
{
    return GroupBox1->findChild<QToolButton *>(name);
}

void TMainForm::setDialogs(TSetForm *setForm, TAbout *about)
{
    SetForm = setForm;
    About = about;
}

void TMainForm::setBoardTextColour(std::uint32_t argb) { StringGrid1->setTextColor(QColor::fromRgba(argb)); }

void TMainForm::repaintBoard() { StringGrid1->requestRepaint(); }

void TMainForm::Indulaskori_beallitasok(TSetForm &dialog)
{
    // Colours stored in the settings file, up to the first one missing.
    for (int i = 0; i < ColourCount; ++i) {
        if (ColorString[i].empty())
            return;
        const std::uint32_t colour = HexToColor(ColorString[i]);
        dialog.LColor[i] = colour;
        LColorMainForm[i] = colour;
        dialog.setSampleTextColor(LColorMainForm[6]);
    }
    StringGrid1->requestRepaint();
}

// --- Shutdown -----------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    FormClose();
    event->accept();
}

void TMainForm::FormCloseQuery() { kilepes_a_programbol = true; }

void TMainForm::FormClose() { Timer1->stop(); }

void TMainForm::FormDestroy()
{
    Timer1->stop();
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler({});
    // Every step thread waits for this window to run its step: let them all
    // finish before anything they use goes away.
    drainStepThreads();
    IniIras();
}

void TMainForm::ExitActionExecute() { close(); }

void TMainForm::GlobalExceptionHandler()
{
    Timer1->stop();
    close();
}

bool TMainForm::drainStepThreads(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!liveStepThreads_.empty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return liveStepThreads_.empty();
}

void TMainForm::stepThreadGone(QObject *thread) { liveStepThreads_.erase(thread); }

// --- Simulation ------------------------------------------------------------------

void TMainForm::Timer1Timer()
{
    ++allapotszamlalo;
    auto *step = new TQLMkiszamolThread(*this, Matrix, NewMatrix, !InverseCheckBox->isChecked(),
                                        kilepes_a_programbol);
    liveStepThreads_.insert(step);
    connect(step, &QObject::destroyed, this, &TMainForm::stepThreadGone);
    StringGrid1->requestRepaint();
    IteraciosLabel->setText(QString::number(allapotszamlalo));
}

void TMainForm::runGenerationStep(bool inverse, bool exiting)
{
    StepContext ctx{Matrix, NewMatrix, Texts, {ColCount, RowCount}, Modes, exiting, programRandom()};
    // A failing step ends only itself; the next tick starts from the boards as they are.
    try {
        runStep(inverse ? StepVariant::Inner : StepVariant::All, ctx);
        ++stepsComputed_;
    } catch (const std::exception &) {
    }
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

void TMainForm::ClearActionExecute()
{
    AllHitTestTrue();
    allapotszamlalo = 0;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            Texts.set(c, r, EmptyText);
            Matrix.set(c, r, false);
            NewMatrix.set(c, r, false);
        }
    StringGrid1->requestRepaint();
}

void TMainForm::UndoActionExecute()
{
    if (UndoList.empty())
        return;
    const std::optional<CellPosition> cell = parseUndoKey(UndoList.last());
    if (cell && cell->col >= 0 && cell->col < MaxCols && cell->row >= 0 && cell->row < MaxRows) {
        NewMatrix.set(cell->col, cell->row, false);
        Matrix.set(cell->col, cell->row, false);
    }
    UndoList.removeLast();
    reapplyDisplayMode();
    StringGrid1->requestRepaint();
}

// --- Grid shape -------------------------------------------------------------------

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

void TMainForm::StringGridRajzol(int cols, int rows, float width, float height)
{
    StringGrid1->setRowCount(rows);
    for (int c = 1; c < cols && c < StringGrid1->columnCount(); ++c)
        StringGrid1->setColumnWidth(c, rounded(width));
    StringGrid1->setTextFontSize(StringGridFontResize(rounded(width), rounded(height)));
    StringGrid1->requestRepaint();
    if (Modes.SmileMode)
        ActionSmileExecute();
    else if (Modes.ChessMode)
        ActionChessExecute();
    else if (Modes.BinMode)
        BinActionExecute();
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

void TMainForm::StringGrid1DrawColumnCell(QPainter &painter, int column, const QRect &bounds, int row)
{
    aNewRectFMainForm = bounds.adjusted(-4, -4, 4, 4);
    if (!Modes.ColorMode || Modes.ChessMode || Modes.SmileMode || Modes.BinMode)
        return;
    if (column < ColCount && row < RowCount && NewMatrix.alive(column, row)) {
        const int k = programRandom().Random(6);
        aRowColorMainForm.setColor(QColor::fromRgba(LColorMainForm[k]));
        painter.fillRect(aNewRectFMainForm, aRowColorMainForm);
    }
}

// --- Display modes ------------------------------------------------------------------

void TMainForm::Cellatorles() { vetrolia::Cellatorles(Texts, {ColCount, RowCount}); }

void TMainForm::MindenClick_False()
{
    vetrolia::MindenClick_False(Modes);
    StringGrid1->requestRepaint();
}

void TMainForm::AllHitTestTrue()
{
    for (QWidget *picture : palettePictures_)
        picture->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TMainForm::AllHitTestFalse(QObject *sender)
{
    if (std::find(palettePictures_.begin(), palettePictures_.end(), sender) == palettePictures_.end())
        return;
    for (QWidget *picture : palettePictures_)
        picture->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void TMainForm::CursorControl()
{
    const bool anyMode = Modes.ColorMode || Modes.SmileMode || Modes.ChessMode || Modes.BinMode;
    StringGrid1->viewport()->setCursor(cur && anyMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Runs the command of the active mode again, testing colour, emoji, chess, digits in turn.
void TMainForm::reapplyDisplayMode()
{
    if (Modes.ColorMode)
        ColorActionExecute();
    else if (Modes.SmileMode)
        ActionSmileExecute();
    else if (Modes.ChessMode)
        ActionChessExecute();
    else if (Modes.BinMode)
        BinActionExecute();
}

// The steps every mode command takes; only digit mode keeps the cell texts.
void TMainForm::switchDisplayMode(bool DisplayModes::*flag, std::int16_t clickText, int number)
{
    if (flag != &DisplayModes::BinMode)
        Cellatorles();
    AllHitTestTrue();
    MindenClick_False();
    MireKlikkelt = clickText;
    Modes.*flag = true;
    CursorControl();
    Fomatrix_INI_Uj(Matrix, NewMatrix);
    StringGrid1->requestRepaint();
    ActionProgramStart = number;
}

void TMainForm::ColorActionExecute() { switchDisplayMode(&DisplayModes::ColorMode, 0, 0); }

void TMainForm::ColorsSpeedButtonClick() { ColorActionExecute(); }

void TMainForm::BinActionExecute() { switchDisplayMode(&DisplayModes::BinMode, 0, 1); }

void TMainForm::BinSpeedButtonClick()
{
    BinActionExecute();
    CursorControl();
}

void TMainForm::ActionChessExecute() { switchDisplayMode(&DisplayModes::ChessMode, 3, 2); }

void TMainForm::ActionSmileExecute() { switchDisplayMode(&DisplayModes::SmileMode, 2, 3); }

// --- Settings file ------------------------------------------------------------------

void TMainForm::IniOlvasas()
{
    const std::optional<std::string> text = readTextFile(IniFile.toStdString());
    if (!text)
        return;
    const Settings atStart = currentSettings();
    ScreenSize screen;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = {s->size().width(), s->size().height()};
    const SettingsReadResult read = readSettings(*text, atStart, screen);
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
    // The look itself comes from the style sheets; the number is kept and written back.
    Stylebookszama = s.Style;
    top = s.Top;
    left = s.Left;
    setWindowState(Qt::WindowNoState);
    resize(s.Width, s.Height);
    for (int i = 0; i < read.coloursRead; ++i) {
        ColorString[i] = s.ColorString[i];
        LColorMainForm[i] = s.LColorMainForm[i];
        StringGrid1->requestRepaint();
    }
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
    for (int i = 0; i < ColourCount; ++i)
        ColorString[i] = colorText(LColorMainForm[i]);
    const std::string existing = readTextFile(IniFile.toStdString()).value_or(std::string());
    // A failed write leaves the old file as it was; nobody is left to tell at exit.
    writeFileAtomically(IniFile.toStdString(), writeSettings(existing, currentSettings()));
}
