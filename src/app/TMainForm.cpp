#include "app/TMainForm.h"

#include "storage/BoardFile.h"
#include "view/BoardGrid.h"
#include "view/PaletteLayout.h"
#include "view/PalettePicture.h"
#include "core/TextScan.h"
#include "storage/FileIO.h"
#include "app/LocalFiles.h"
#include "core/GenerationStep.h"
#include "patterns/Presets.h"
#include "core/Random.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TAbout.h"
#include "app/TQLMkiszamolThread.h"
#include "dialogs/TSetForm.h"
#include "app/VetroliaApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace vetrolia {

using namespace vetrolia;

namespace {

// Far beyond any settings file the program writes, small enough to hold in memory.
constexpr std::size_t SettingsFileSizeLimit = 64 << 20;

QSpinBox *makeSpinBox(QWidget *parent, const char *name, int min, int max, int value, QRect geometry)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    box->setGeometry(geometry);
    return box;
}

constexpr int ToolBarHeight = 40;
// The toolbar's controls end this far above its bottom: room for the thin
// scroll bar of a toolbar narrower than its controls.
constexpr int ToolBarScrollBarHeight = 6;
// The generation counter's designed places: its caption and the number, to
// the right of every other control of the toolbar.
constexpr QRect GenerationPlace{1268, 16, 70, 17};
constexpr QRect CounterPlace{1330, 16, 100, 17};
constexpr int CounterGap = 4;
constexpr QColor GenerationColour{0x00, 0xFF, 0x7F}; // spring green
constexpr QColor CounterColour{0xFF, 0xFF, 0x00};    // yellow

// Text colours through the palette rather than a style sheet of the label's
// own, so the visual styles can pick a shade of the same hue that reads on
// their toolbar. In the plain look the label also fills its background with
// the counter's strip and indents its text as the light styles pad it.
void dressCounterLabel(QLabel *label, const QColor &colour, bool plain, int indent)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    if (plain)
        palette.setColor(QPalette::Window, PlainCounterStripColour);
    label->setPalette(palette);
    label->setAutoFillBackground(plain);
    label->setIndent(plain ? indent : -1);
}

// The toolbar's scroll bar, thin enough to lie below the controls. The
// styles' sheets draw it thin; Fusion, squeezed this thin, draws a handle
// that cannot be made out, so without a sheet the bar draws a plain groove
// and handle of its own in the palette's colours, where Fusion places them.
class ThinScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    QSize sizeHint() const override { return {QScrollBar::sizeHint().width(), ToolBarScrollBarHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (testAttribute(Qt::WA_StyleSheet)) {
            QScrollBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window).darker(110));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isSliderDown() ? QPalette::Dark : QPalette::Mid));
        painter.drawRoundedRect(QRectF(handle).adjusted(0, 1, 0, -1), 2, 2);
    }
};

// Calls back after each resize of the widget it watches, and as it is shown:
// a size it takes while being shown comes without a resize event.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget *watched, std::function<void()> resized)
        : QObject(watched), resized_(std::move(resized))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            resized_();
        return false;
    }

private:
    std::function<void()> resized_;
};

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
    helpHost = QStringLiteral(VETROLIA_HELP_HOST);
    FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

// --- Start-up -----------------------------------------------------------------

void TMainForm::buildWindow()
{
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
    connect(StringGrid1, &BoardGrid::cellSelecting, this, &TMainForm::StringGrid1SelectCell);
    // Fewer columns or rows move the selection without selecting (no click
    // edit); the stamp anchor goes with it.
    connect(StringGrid1, &BoardGrid::selectionClamped, this, [this](int ACol, int ARow) {
        SelectedCellCol = ACol;
        SelectedCellRow = ARow;
    });
    connect(StringGrid1, &BoardGrid::cellClicked, this, &TMainForm::StringGrid1CellClick);
    StringGrid1->setDragOverHook([this](QDragMoveEvent *event) { StringGrid1DragOver(event); });
    StringGrid1->setDropHook([this](QDropEvent *event) { StringGrid1DragDrop(event); });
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
    // The bottom palette is not part of the layout: it lies over the bottom
    // strip of the board, and FormResize keeps it above the status bar.
    AlsoPanel = makePanel(this, "AlsoPanel");
    AlsoPanel->setGeometry(64, 0, 0, 64);
    buildPalette();
    buildMenus();

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({QStringLiteral("dat (*.dat)"), QStringLiteral("* (*)")});
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilter(QStringLiteral("dat (*.dat)"));
    // The name is used exactly as chosen: no suffix is added.
    SaveDialog1->setDefaultSuffix(QString());
    runFileDialog = [](QFileDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
    showFailure = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    openUrl = [](const QUrl &address) { return QDesktopServices::openUrl(address); };
}

void TMainForm::FormCreate()
{
    if (VetroliaApplication *app = VetroliaApplication::instance())
        app->setExceptionHandler([this] { GlobalExceptionHandler(); });
    buildWindow();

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
    // A settings file that cannot be read counts as absent: a first start's values apply.
    if (!IniOlvasas()) {
        chooseStyleBook(NoStyleBook);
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
    StringGrid1->setKeyDownHook([this](QKeyEvent *event) { StringGrid1KeyDown(event); });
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
    ToolBar1->setFixedHeight(ToolBarHeight);
    GroupBox1 = new QGroupBox(QStringLiteral("Eszköztár"), ToolBar1);
    GroupBox1->setObjectName("GroupBox1");
    auto *strip = new QVBoxLayout(ToolBar1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(GroupBox1);

    // The controls left of the counter lie at their designed places on a
    // strip that scrolls sideways while the window is narrower than the
    // toolbar. The strip is see-through, so the group box the styles dress
    // shows behind it, and it takes no focus: scrolling it leaves the focus
    // on the board.
    toolBarScroller_ = new QScrollArea(GroupBox1);
    toolBarScroller_->setObjectName("ToolBarScroller");
    toolBarScroller_->setGeometry(0, 0, GenerationPlace.left(), ToolBarHeight);
    toolBarScroller_->setFrameShape(QFrame::NoFrame);
    toolBarScroller_->setFocusPolicy(Qt::NoFocus);
    toolBarScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolBarScroller_->setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal));
    toolBarScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    toolBarScroller_->setWidgetResizable(true);
    auto *g = new QWidget;
    g->setObjectName("ToolBarStrip");
    g->setMinimumWidth(GenerationPlace.left());
    toolBarScroller_->setWidget(g);
    g->setAutoFillBackground(false);
    toolBarScroller_->viewport()->setAutoFillBackground(false);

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
    makeSpeedButton("SpeedButton1", QStringLiteral("📥"), QStringLiteral("Mentés"), 950,
                    [this] { SaveActionExecute(); });
    makeSpeedButton("LoadSpeedButton", QStringLiteral("📤"), QStringLiteral("Beolvasás"), 990,
                    [this] { ActionOpenExecute(); });
    makeSpeedButton("ReloadSpeedButton", QStringLiteral("🔄"), QStringLiteral("Újrabeolvas"), 1030,
                    [this] { ReloadSpeedButtonClick(); });
    makeSpeedButton("ClearSpeedButton", QStringLiteral("❎"), QStringLiteral("Cellák törlése"), 1070,
                    [this] { ClearActionExecute(); });
    makeSpeedButton("EnabledSpeedButton", QStringLiteral("👆"), QStringLiteral("Kattintási engedély"), 1110,
                    [this] { ActionClickEnableExecute(); });

    InverseCheckBox = new QCheckBox(QStringLiteral("Visszacsatolás"), g);
    InverseCheckBox->setObjectName("InverseCheckBox");
    InverseCheckBox->setGeometry(1150, 14, 107, 19);
    // The counter lies on the group box itself, beside the strip, so it stays
    // in view however the strip is scrolled.
    generationLabel_ = makeLabel(GroupBox1, "Label6", QStringLiteral("Generáció"), GenerationPlace);
    IteraciosLabel = makeLabel(GroupBox1, "IteraciosLabel", QStringLiteral("0"), CounterPlace);
    dressCounterLabel(generationLabel_, GenerationColour, false, 0);
    dressCounterLabel(IteraciosLabel, CounterColour, false, 0);

    // The toolbar's places are fixed; a compact font keeps every caption
    // within them, in every style and after any change of style.
    QFont compact;
    compact.setPointSizeF(7.5);
    keepFont(*GroupBox1, compact);
    new ResizeWatcher(GroupBox1, [this] { placeToolBarStrip(); });
}

// Where the window is narrower than the toolbar, the counter moves from its
// designed place to the right end of the toolbar and the strip keeps the rest
// of the width and scrolls, its thin bar below the controls.
void TMainForm::placeToolBarStrip()
{
    const int counterWidth = CounterPlace.right() + 1 - GenerationPlace.left();
    const int left = std::clamp(GroupBox1->width() - counterWidth, 0, GenerationPlace.left());
    generationLabel_->move(left, GenerationPlace.top());
    IteraciosLabel->move(left + CounterPlace.left() - GenerationPlace.left(), CounterPlace.top());
    // A control cut off at the strip's end keeps a little away from the counter.
    const bool scrolls = left < GenerationPlace.left();
    toolBarScroller_->setGeometry(0, 0, scrolls ? std::max(0, left - CounterGap) : left, ToolBarHeight);
}

// The plain look's own touches, taken off again before a sheet is applied so
// every sheet dresses the window as at a start in that style.
void TMainForm::dressPlainLook(bool plain)
{
    dressCounterLabel(generationLabel_, GenerationColour, plain, 4);
    dressCounterLabel(IteraciosLabel, CounterColour, plain, 2);
    QPalette board;
    if (plain) {
        board.setColor(QPalette::Base, PlainBoardColour);
        board.setColor(QPalette::Mid, PlainBoardLineColour);
    }
    StringGrid1->setPalette(board);
}

QToolButton *TMainForm::makeSpeedButton(const char *name, const QString &text, const QString &hint, int x,
                                        std::function<void()> handler)
{
    auto *button = new QToolButton(toolBarScroller_->widget());
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setGeometry(x, 12, 40, 22);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, std::move(handler));
    return button;
}

QAction *TMainForm::makeAction(const char *name, const QString &text, const QKeySequence &shortcut,
                               std::function<void()> handler)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, std::move(handler));
    addAction(a); // shortcuts work with the menu bar hidden too
    return a;
}

void TMainForm::buildMenus()
{
    QAction *help = makeAction("indexAction", "Help", Qt::Key_F6, [this] { indexActionExecute(); });
    QAction *about = makeAction("AboutAction", "About", Qt::Key_F7, [this] { AboutActionExecute(); });
    QAction *config = makeAction("SetAction", "Config", Qt::CTRL | Qt::Key_G, [this] { SetActionExecute(); });
    QAction *save = makeAction("SaveAction", "Save", Qt::CTRL | Qt::Key_S, [this] { SaveActionExecute(); });
    QAction *clear = makeAction("ClearAction", "Clear", Qt::Key_F12, [this] { ClearActionExecute(); });
    QAction *colors = makeAction("ColorAction", "Colors", Qt::CTRL | Qt::Key_A, [this] { ColorActionExecute(); });
    QAction *bin = makeAction("BinAction", "Bin", Qt::CTRL | Qt::Key_B, [this] { BinActionExecute(); });
    QAction *gosper = makeAction("GosperAction", "Gosper Glider Gun", Qt::Key_F8, [this] { GosperActionExecute(); });
    QAction *random = makeAction("CovidaAction", "Random", Qt::Key_F9, [this] { CovidaActionExecute(); });
    QAction *full = makeAction("FullAction", "Full Shapes", Qt::Key_F10, [this] { FullActionExecute(); });
    QAction *vertical = makeAction("VerticlaGuns", "Vertical Gun", Qt::Key_F11, [this] { VerticlaGunsExecute(); });
    QAction *startStop =
        makeAction("StartStopAction", "Start/Stop", Qt::Key_F3, [this] { StartStopActionExecute(); });
    QAction *zoomOut = makeAction("Zoom_Action_minus", "Zoom-", Qt::Key_F5, [this] { Zoom_Action_minusExecute(); });
    QAction *zoomIn = makeAction("ZoomActionPlus", "Zoom+", Qt::Key_F4, [this] { ZoomActionPlusExecute(); });
    QAction *undo = makeAction("UndoAction", "Undo", Qt::CTRL | Qt::Key_Z, [this] { UndoActionExecute(); });
    QAction *open = makeAction("ActionOpen", "Open", Qt::CTRL | Qt::Key_O, [this] { ActionOpenExecute(); });
    QAction *clickEnable =
        makeAction("ActionClickEnable", "Click Enabled", Qt::Key_E, [this] { ActionClickEnableExecute(); });
    QAction *chess = makeAction("ActionChess", "Chess", Qt::CTRL | Qt::Key_E, [this] { ActionChessExecute(); });
    QAction *smile = makeAction("ActionSmile", "Smile", Qt::CTRL | Qt::Key_F, [this] { ActionSmileExecute(); });
    QAction *fullScreen = makeAction("ActionBordersStilusValto", "FULL Screen", Qt::Key_F1,
                                     [this] { ActionBordersStilusValtoExecute(); });
    QAction *exit = makeAction("ExitAction", "Exit", Qt::ALT | Qt::Key_F4, [this] { ExitActionExecute(); });
    QAction *reload = makeAction("ActionReload", "Reload", Qt::CTRL | Qt::Key_R, [this] { ActionReloadExecute(); });

    // A menu entry shows its own text and runs its action; the shortcut is
    // shown beside it but stays with the action, so it also works while the
    // menu bar is hidden.
    const auto entry = [this](QMenu *menu, QAction *target, const QString &text) {
        QString label = text;
        if (!target->shortcut().isEmpty())
            label += QLatin1Char('\t') + target->shortcut().toString(QKeySequence::NativeText);
        QAction *item = menu->addAction(label);
        item->setObjectName(target->objectName() + QStringLiteral("Item"));
        connect(item, &QAction::triggered, target, &QAction::trigger);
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
    aboutOwner_.reset(about);
}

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

void TMainForm::indexActionExecute()
{
    QString error;
    const QUrl address = helpAddress(error);
    if (address.isEmpty()) {
        showFailure(QStringLiteral("A súgó nem nyitható meg.\n%1").arg(error));
        return;
    }
    if (!openUrl(address))
        showFailure(QStringLiteral("A súgó nem nyitható meg: %1\n"
                                   "Az asztali környezet nem tudta megnyitni ezt a címet.")
                        .arg(address.isLocalFile() ? QDir::toNativeSeparators(address.toLocalFile())
                                                   : address.toDisplayString()));
}

QUrl TMainForm::helpAddress(QString &error) const
{
    if (!helpHost.isEmpty())
        return QUrl(QStringLiteral("https://%1/gameoflife").arg(helpHost));
    QFile page(QStringLiteral(":/help/sugo.html"));
    if (!page.open(QIODevice::ReadOnly)) {
        error = page.errorString();
        return {};
    }
    const QByteArray content = page.readAll();
    // The browser needs a real file; the copy in the user's cache folder is
    // rewritten each time, so it always matches this version of the program.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Vetrolia");
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("A mappa nem hozható létre: %1").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    const QString path = folder + QStringLiteral("/sugo.html");
    const IoResult written =
        writeFileAtomically(nativeFileName(path), std::string_view(content.constData(), content.size()));
    if (!written.ok()) {
        error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), fileProblemText(written));
        return {};
    }
    return QUrl::fromLocalFile(path);
}

// Every look the window wears comes through here, the plain look of a first
// start included.
void TMainForm::chooseStyleBook(int number)
{
    const QString sheet = styleSheetOf(number);
    // A sheet sets the board's line colour as it is applied; without one the
    // lines go back to the palette's.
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

void TMainForm::setBoardTextColour(std::uint32_t argb) { StringGrid1->setTextColor(QColor::fromRgba(argb)); }

void TMainForm::repaintBoard() { StringGrid1->requestRepaint(); }

void TMainForm::Indulaskori_beallitasok(TSetForm &dialog)
{
    dialog.setStyleBook(styleBook_);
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

void TMainForm::FormClose()
{
    Timer1->stop();
    for (QWidget *dialog : std::initializer_list<QWidget *>{SetForm, About})
        if (dialog)
            dialog->hide();
}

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
    for (PalettePicture *picture : palettePictures_)
        picture->setHitTest(true);
}

void TMainForm::AllHitTestFalse(QObject *sender)
{
    if (!qobject_cast<PalettePicture *>(sender))
        return;
    for (PalettePicture *picture : palettePictures_)
        picture->setHitTest(false);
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

bool TMainForm::IniOlvasas()
{
    const TextRead file = readWholeFile(nativeFileName(IniFile), SettingsFileSizeLimit);
    if (!file.result.ok()) {
        // Nothing is shown at start-up; the file is left alone at exit too.
        if (!file.result.missing())
            reportSettingsProblem(QStringLiteral("A beállítások nem olvashatók"), fileProblemText(file.result));
        return false;
    }
    const Settings atStart = currentSettings();
    ScreenSize screen;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = {s->size().width(), s->size().height()};
    const SettingsReadResult read = readSettings(file.text, atStart, screen);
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
    storedSizeToFit_ = true;
    for (int i = 0; i < read.coloursRead; ++i) {
        ColorString[i] = s.ColorString[i];
        LColorMainForm[i] = s.LColorMainForm[i];
        StringGrid1->requestRepaint();
    }
    if (read.coloursRead == ColourCount)
        StringGrid1->setTextColor(QColor::fromRgba(LColorMainForm[6]));
    return true;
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

// The user's file is never written back with less than it held: a file that
// cannot be read whole and kept byte for byte is left as it is.
void TMainForm::IniIras()
{
    for (int i = 0; i < ColourCount; ++i)
        ColorString[i] = colorText(LColorMainForm[i]);
    const std::string path = nativeFileName(IniFile);
    const TextRead existing = readWholeFile(path, SettingsFileSizeLimit);
    const QString notSaved = QStringLiteral("A beállítások nem lettek mentve");
    if (!existing.result.ok() && !existing.result.missing()) {
        reportSettingsProblem(notSaved, fileProblemText(existing.result));
        return;
    }
    if (!settingsTextIsKeepable(existing.text)) {
        reportSettingsProblem(notSaved, QStringLiteral("A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, "
                                                       "amelyet a program nem tud változatlanul megtartani."));
        return;
    }
    const IoResult written = writeFileAtomically(path, writeSettings(existing.text, currentSettings()));
    if (!written.ok())
        reportSettingsProblem(notSaved, fileProblemText(written));
}

// Settings problems never interrupt the user: start-up and exit stay silent
// on screen, so the reason goes to standard error.
void TMainForm::reportSettingsProblem(const QString &what, const QString &reason) const
{
    std::cerr << qPrintable(QStringLiteral("Vetrolia: %1: %2: %3\n").arg(what, QDir::toNativeSeparators(IniFile), reason))
              << std::flush;
}

// --- Palette --------------------------------------------------------------------------

void TMainForm::buildPalette()
{
    const std::pair<const char *, QWidget *> panels[] = {
        {"BalPanel", BalPanel}, {"JobbPanel", JobbPanel}, {"FelsoPanel", FelsoPanel}, {"AlsoPanel", AlsoPanel}};
    for (const PaletteItem &item : paletteLayout()) {
        QWidget *panel = nullptr;
        for (const auto &[name, widget] : panels)
            if (qstrcmp(name, item.panel) == 0)
                panel = widget;
        PalettePicture *picture = createPalettePicture(item, panel);
        connect(picture, &PalettePicture::pressed, this, &TMainForm::paletteMouseDown);
        connect(picture, &PalettePicture::draggedOver, this, &TMainForm::paletteDragOver);
        connect(picture, &PalettePicture::released, this, &TMainForm::paletteMouseUp);
        palettePictures_.push_back(picture);
    }
}

PalettePicture *TMainForm::picture(const QString &name) const
{
    for (PalettePicture *p : palettePictures_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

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

// --- Editing --------------------------------------------------------------------------

void TMainForm::StringGrid1SelectCell(int ACol, int ARow)
{
    SelectedCellRow = ARow;
    SelectedCellCol = ACol;
    if (!cur || !StringGrid1->hasFocus())
        return;
    Matrix.set(ACol, ARow, true);
    NewMatrix.set(ACol, ARow, true);
    switch (MireKlikkelt) {
    case 0: Texts.set(ACol, ARow, OneText); break;
    case 2: Texts.set(ACol, ARow, smileText(0)); break;
    case 3: Texts.set(ACol, ARow, chessText(0)); break;
    default: break;
    }
    UndoList.appendIfAbsent(ACol, ARow);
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
    if (bekatt >= StampShapeCount)
        return;
    stampAtSelection(StampShape(bekatt));
}

// Writes "1" into the shape's cells at the selected cell, then reads the texts back.
void TMainForm::stampAtSelection(const PaletteShape &shape)
{
    for (const CellPosition cell : stampTargets(shape, SelectedCellCol, SelectedCellRow, {ColCount, RowCount}))
        Texts.set(cell.col, cell.row, OneText);
    Kozos_Dolgok();
}

void TMainForm::Kozos_Dolgok()
{
    if (Modes.SmileMode)
        MireKlikkelt = 2;
    if (Modes.BinMode)
        MireKlikkelt = 0;
    if (Modes.ChessMode)
        MireKlikkelt = 3;
    scanTextsIntoBoards(Texts, {ColCount, RowCount}, Matrix, NewMatrix, UndoList);
    reapplyDisplayMode();
}

void TMainForm::StringGrid1KeyDown(QKeyEvent *event)
{
    // Both the box's own change handling and the handler run, as the
    // handler must run even when the box is already at its limit.
    const auto step = [](QSpinBox *box, int by, void (TMainForm::*handler)(), TMainForm *self) {
        box->setValue(box->value() + by);
        (self->*handler)();
    };
    if (!cur) {
        switch (event->key()) {
        case Qt::Key_Left: step(ColCountSpinBox, -1, &TMainForm::ColCountSpinBoxChange, this); break;
        case Qt::Key_Right: step(ColCountSpinBox, +1, &TMainForm::ColCountSpinBoxChange, this); break;
        case Qt::Key_Up: step(RowCountSpinBox, -1, &TMainForm::RowCountSpinBoxChange, this); break;
        case Qt::Key_Down: step(RowCountSpinBox, +1, &TMainForm::RowCountSpinBoxChange, this); break;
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
        step(ColWidthSpinBox, by, &TMainForm::ColWidthSpinBoxChange, this);
        step(RowHeightSpinBox, by, &TMainForm::RowHeightSpinBoxChange, this);
    } else if (ch == u'e') {
        ActionClickEnableExecute();
    }
}

void TMainForm::ActionClickEnableExecute()
{
    cur = !cur;
    CursorControl();
}

// --- Drops ----------------------------------------------------------------------------

void TMainForm::StringGrid1DragOver(QDragMoveEvent *event) { event->setDropAction(Qt::CopyAction); }

void TMainForm::StringGrid1DragDrop(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();

    // 1. A dropped file: the first local file, or text naming an existing file.
    QString name;
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        name = data->urls().front().toLocalFile();
    else if (data->hasText())
        name = data->text();
    if (!name.isEmpty() && fileExists(name))
        DatFileBetoltes(name);

    // 2. A palette picture stamps its shape at the selected cell.
    if (data->hasFormat(PalettePicture::MimeType) && StringGrid1->selectedRow() != -1) {
        AllHitTestTrue();
        if (const PaletteShape *shape = findPaletteShape(imagevalasztas)) {
            const auto targets = stampTargets(*shape, SelectedCellCol, SelectedCellRow, {ColCount, RowCount});
            for (const CellPosition cell : targets) {
                if (shape->method == StampMethod::Text) {
                    Texts.set(cell.col, cell.row, OneText);
                } else {
                    Matrix.set(cell.col, cell.row, true);
                    NewMatrix.set(cell.col, cell.row, true);
                }
            }
        }
    }

    // 3.-5. Texts into the boards, the palette awake again, the texts emptied.
    scanTextsIntoBoards(Texts, {ColCount, RowCount}, Matrix, NewMatrix, UndoList);
    AllHitTestTrue();
    Cellatorles();

    // 6. The text modes take the board as it now stands.
    if (Modes.SmileMode) {
        MireKlikkelt = 2;
        Fomatrix_INI_Uj(Matrix, NewMatrix);
    }
    if (Modes.BinMode) {
        MireKlikkelt = 0;
        Fomatrix_INI_Uj(Matrix, NewMatrix);
    }
    if (Modes.ChessMode) {
        MireKlikkelt = 3;
        Fomatrix_INI_Uj(Matrix, NewMatrix);
    }
    // Without this the drop would show only at the next paint, which never
    // comes while the simulation is stopped.
    StringGrid1->requestRepaint();
}

// --- Board files ----------------------------------------------------------------------

void TMainForm::DatFileBetoltes(const QString &FileName)
{
    // Only regular files: a device or FIFO would never end or never start.
    const BoardRead read = readBoardFile(nativeFileName(FileName), {ColCount, RowCount}, SpecialFiles::Refused);
    if (!read.result.ok()) {
        showFailure(QStringLiteral("A tábla betöltése nem sikerült: %1\n%2")
                        .arg(QDir::toNativeSeparators(FileName), fileProblemText(read.result)));
        return;
    }
    FileNameLabel->setText(FileName);
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const bool live = read.board.alive(c, r);
            Texts.set(c, r, live ? OneText : ZeroText);
            Matrix.set(c, r, live);
            NewMatrix.set(c, r, live);
            LoadedMatrix.set(c, r, live);
        }
    StringGrid1->requestRepaint();
    reapplyDisplayMode();
}

void TMainForm::SaveActionExecute()
{
    Timer1->stop();
    const std::string lines = formatBoardFile(NewMatrix, {ColCount, RowCount});
    if (!runFileDialog(*SaveDialog1) || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString name = SaveDialog1->selectedFiles().front();
    // A failed save keeps the program, the board and any existing file as they were.
    // A FIFO nobody reads fails at once rather than freezing the window.
    const IoResult written = writeFileAtomically(nativeFileName(name), lines, SpecialFiles::AllowedNoWaiting);
    if (!written.ok()) {
        showFailure(QStringLiteral("A tábla mentése nem sikerült: %1\n%2")
                        .arg(QDir::toNativeSeparators(name), fileProblemText(written)));
        return;
    }
    SaveDialog1->selectFile(QString());
}

// A dialog that fails to run is reported with its own text and the system's
// last error; the command then ends.
void TMainForm::ActionOpenExecute()
{
    bool confirmed = false;
    try {
        confirmed = runFileDialog(*OpenDialog1);
    } catch (const std::exception &e) {
        const int error = errno;
        showFailure(QString::fromLocal8Bit(e.what()) + QLatin1Char('\n') +
                    QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    if (confirmed && !OpenDialog1->selectedFiles().isEmpty())
        DatFileBetoltes(OpenDialog1->selectedFiles().front());
}

void TMainForm::ActionReloadExecute()
{
    ClearActionExecute();
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r)
            if (LoadedMatrix.alive(c, r))
                Texts.set(c, r, OneText);
    Matrix = LoadedMatrix;
    NewMatrix = LoadedMatrix;
    reapplyDisplayMode();
}

void TMainForm::ReloadSpeedButtonClick() { ActionReloadExecute(); }

// --- Presets --------------------------------------------------------------------------

// The presets themselves leave the grid alone; the repaint shows the new
// board also while the simulation is stopped.
void TMainForm::GosperActionExecute()
{
    Fomatrix_Glosper1_INI(Matrix, NewMatrix, {ColCount, RowCount});
    StringGrid1->requestRepaint();
}

void TMainForm::CovidaActionExecute()
{
    Fomatrix_Random(Matrix, NewMatrix, {ColCount, RowCount}, Texts, programRandom());
    StringGrid1->requestRepaint();
}

void TMainForm::FullActionExecute()
{
    Fomatrix_FULL(Matrix, NewMatrix, {ColCount, RowCount}, Texts, PresetMarker);
    StringGrid1->requestRepaint();
}

void TMainForm::VerticlaGunsExecute()
{
    Fomatrix_Glosper_Fuggoleges(Matrix, NewMatrix, {ColCount, RowCount}, PresetMarker);
    StringGrid1->requestRepaint();
}

// --- Layout ---------------------------------------------------------------------------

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
    if (storedSizeToFit_)
        FormResize();
}

void TMainForm::FormResize()
{
    if (!AlsoPanel || palettePictures_.empty())
        return;
    // The window's size comes first and the places after it: a hidden window
    // (at start-up) takes a new size at once and gets no second resize event
    // for it, so the palette must follow the size this call leaves.
    keepWindowSize();
    // The strips must have their new sizes before the palette follows them.
    layout()->activate();
    centralWidget()->layout()->activate();
    const auto w = [this](const char *name) { return picture(name)->width(); };
    const auto h = [this](const char *name) { return picture(name)->height(); };
    const auto moveX = [this](const char *name, int x) { picture(name)->move(x, picture(name)->y()); };
    const auto moveY = [this](const char *name, int y) { picture(name)->move(picture(name)->x(), y); };
    const int statusHeight = statusBar()->height();

    moveX("ImageGunJobbra", FelsoPanel->width() - w("ImageGunJobbra") - w("lepegeto_jobbrol_balra_fel_image") - 10 -
                                JobbPanel->width());
    moveX("lepegeto_jobbrol_balra_fel_image", w("ImageGunJobbra") + picture("ImageGunJobbra")->x() + 4);
    AlsoPanel->resize(width() - BalPanel->width() - JobbPanel->width(), AlsoPanel->height());
    AlsoPanel->move(AlsoPanel->x(), height() - AlsoPanel->height() - statusHeight);
    AlsoPanel->raise();
    moveX("GunImageJobbra_tukor",
          JobbPanel->x() - JobbPanel->width() - w("GunImageJobbra_tukor") - w("lepegeto_balra_fel") - 10);
    moveX("lepegeto_balra_fel", w("GunImageJobbra_tukor") + picture("GunImageJobbra_tukor")->x() + 4);
    moveY("JobbraFelmage", AlsoPanel->y() - h("JobbraFelmage") - 20 - AlsoPanel->height() - statusHeight);
    moveY("ImageGunFelJobb", picture("JobbraFelmage")->y());
    StringGrid1->setCoveredBottom(AlsoPanel->isVisibleTo(this) ? AlsoPanel->height() : 0);
}

// The smallest window shows the whole top palette and both upright guns. A
// size stored on a larger screen is brought within this one's available
// area when the window first appears (never below the smallest window).
void TMainForm::keepWindowSize()
{
    const auto w = [this](const char *name) { return picture(name)->width(); };
    const auto h = [this](const char *name) { return picture(name)->height(); };
    const int minimumWidth = BalPanel->width() + JobbPanel->width() + w("ImageGunBalra") + w("TombImage") +
                             w("koronaImage") + w("Image4VCsillag") + w("vizszintesImage") + w("ImageGunJobbra") +
                             w("lepegeto_jobbrol_balra_fel_image");
    const int minimumHeight = 2 * h("JobbraLeImage") + h("ZedImage") + h("fuggolegesImage") + ToolBar1->height() +
                              FelsoPanel->height() + AlsoPanel->height() + statusBar()->height() + 70;
    const QSize frame = frameGeometry().size() - size();

    if (storedSizeToFit_ && isVisible() && windowState() == Qt::WindowNoState && screen()) {
        const QRect available = screen()->availableGeometry();
        const QSize fitting = size().boundedTo(available.size() - frame);
        if (fitting != size())
            resize(fitting);
        if (!available.contains(frameGeometry())) {
            const QSize outer = frameGeometry().size();
            move(std::clamp(x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
                 std::clamp(y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
        }
        // Done once the window manager has framed it; without one there is no frame to wait for.
        if (!frame.isEmpty())
            storedSizeToFit_ = false;
    }
    if (frameGeometry().width() < minimumWidth)
        resize(minimumWidth + 80 - frame.width(), height());
    if (frameGeometry().height() < minimumHeight)
        resize(width(), minimumHeight - frame.height());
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
    MenuBar1->setVisible(framed);
    for (QWidget *strip : {ToolBar1, BalPanel, JobbPanel, AlsoPanel, FelsoPanel, static_cast<QWidget *>(statusBar())})
        strip->setVisible(framed);
    if (framed)
        showNormal();
    else
        showFullScreen();
    // The strips come and go even where the window keeps its size.
    FormResize();
}

} // namespace vetrolia
