#include "app/WindowBuilder.h"

#include "app/CommandTable.h"
#include "app/Desktop.h"
#include "app/PaletteFrame.h"
#include "app/PopulationWindow.h"
#include "app/TMainForm.h"
#include "app/ToolBarStrip.h"
#include "view/BoardGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vetrolia {

namespace {

QWidget *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    return panel;
}

void buildTimer(TMainForm &f)
{
    f.Timer1 = new QTimer(&f);
    f.Timer1->setObjectName("Timer1");
    f.Timer1->setTimerType(Qt::PreciseTimer);
    f.Timer1->setInterval(1);
    QObject::connect(f.Timer1, &QTimer::timeout, &f, &TMainForm::Timer1Timer);
}

void takeToolBar(TMainForm &f, const ToolBarStrip &bar)
{
    f.ToolBar1 = bar.ToolBar1;
    f.GroupBox1 = bar.GroupBox1;
    f.ColCountSpinBox = bar.ColCountSpinBox;
    f.RowCountSpinBox = bar.RowCountSpinBox;
    f.ColWidthSpinBox = bar.ColWidthSpinBox;
    f.RowHeightSpinBox = bar.RowHeightSpinBox;
    f.Timer1SpinBox = bar.Timer1SpinBox;
    f.InverseCheckBox = bar.InverseCheckBox;
    f.IteraciosLabel = bar.IteraciosLabel;
    // The spin boxes' text fields would take the window's Ctrl and Alt shortcuts.
    for (QSpinBox *box : {f.ColCountSpinBox, f.RowCountSpinBox, f.ColWidthSpinBox, f.RowHeightSpinBox, f.Timer1SpinBox})
        box->installEventFilter(&f);
    QObject::connect(f.ColCountSpinBox, &QSpinBox::valueChanged, &f, &TMainForm::ColCountSpinBoxChange);
    QObject::connect(f.RowCountSpinBox, &QSpinBox::valueChanged, &f, &TMainForm::RowCountSpinBoxChange);
    QObject::connect(f.ColWidthSpinBox, &QSpinBox::valueChanged, &f, &TMainForm::ColWidthSpinBoxChange);
    QObject::connect(f.RowHeightSpinBox, &QSpinBox::valueChanged, &f, &TMainForm::RowHeightSpinBoxChange);
    QObject::connect(f.Timer1SpinBox, &QSpinBox::valueChanged, &f, &TMainForm::Timer1SpinBoxChange);
}

void buildGrid(TMainForm &f, QWidget *parent)
{
    f.StringGrid1 = new BoardGrid(parent);
    BoardGrid *grid = f.StringGrid1;
    grid->setObjectName("StringGrid1");
    grid->setTexts(&f.Texts);
    grid->setDrawCellHook([&f](QPainter &painter, int c, const QRect &bounds, int r) {
        f.StringGrid1DrawColumnCell(painter, c, bounds, r);
    });
    QObject::connect(grid, &BoardGrid::cellSelecting, &f, &TMainForm::StringGrid1SelectCell);
    // Fewer columns or rows move the selection without selecting (no click
    // edit); the stamp anchor goes with it.
    QObject::connect(grid, &BoardGrid::selectionClamped, &f, [&f](int ACol, int ARow) {
        f.SelectedCellCol = ACol;
        f.SelectedCellRow = ARow;
    });
    QObject::connect(grid, &BoardGrid::cellClicked, &f, &TMainForm::StringGrid1CellClick);
    grid->setDragOverHook([&f](QDragMoveEvent *event) { f.StringGrid1DragOver(event); });
    grid->setDropHook([&f](QDropEvent *event) { f.StringGrid1DragDrop(event); });
}

void buildStrips(TMainForm &f, QWidget *central)
{
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(f.ToolBar1);
    f.FelsoPanel = makePanel(central, "FelsoPanel");
    column->addWidget(f.FelsoPanel);
    f.MenuBar1 = new QMenuBar(central);
    f.MenuBar1->setObjectName("MenuBar1");
    f.MenuBar1->setNativeMenuBar(false);
    f.MenuBar1->setFixedHeight(24);
    column->addWidget(f.MenuBar1);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    f.BalPanel = makePanel(central, "BalPanel");
    f.JobbPanel = makePanel(central, "JobbPanel");
    buildGrid(f, central);
    middle->addWidget(f.BalPanel);
    middle->addWidget(f.StringGrid1, 1);
    middle->addWidget(f.JobbPanel);
    column->addLayout(middle, 1);
}

void buildStatusBar(TMainForm &f)
{
    f.FileNameLabel = new QLabel(&f);
    f.FileNameLabel->setObjectName("FileNameLabel");
    f.statusBar()->setObjectName("StatusBar1");
    f.statusBar()->setFixedHeight(22);
    f.statusBar()->setSizeGripEnabled(true);
    f.statusBar()->addWidget(f.FileNameLabel, 1);
    f.populationLabel = new QLabel(&f);
    f.populationLabel->setObjectName("PopulationLabel");
    f.statusBar()->addPermanentWidget(f.populationLabel);
    f.AlsoPanel = makePanel(&f, "AlsoPanel"); // the palette frame sizes and places the panels
}

void buildFileDialogs(TMainForm &f)
{
    f.OpenDialog1 = new QFileDialog(&f);
    f.OpenDialog1->setObjectName("OpenDialog1");
    f.OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    f.OpenDialog1->setNameFilters({QStringLiteral("dat (*.dat)"),
                                   QStringLiteral("Life minták (*.rle *.cells *.lif *.life)"),
                                   QStringLiteral("* (*)")});
    f.SaveDialog1 = new QFileDialog(&f);
    f.SaveDialog1->setObjectName("SaveDialog1");
    f.SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    f.SaveDialog1->setNameFilter(QStringLiteral("dat (*.dat)"));
    // The name is used exactly as chosen: no suffix is added.
    f.SaveDialog1->setDefaultSuffix(QString());
}

} // namespace

void buildMainWindow(TMainForm &f)
{
    buildTimer(f);
    auto *central = new QWidget(&f);
    f.toolBar_ = std::make_unique<ToolBarStrip>(&f);
    takeToolBar(f, *f.toolBar_);
    buildStrips(f, central);
    f.setCentralWidget(central);
    buildStatusBar(f);
    f.palette_ = std::make_unique<PaletteFrame>(f);
    f.palette_->build();
    buildCommands(f, *f.MenuBar1, *f.toolBar_->strip());
    // The check box follows the command buttons in the focus chain, as it follows them on the strip.
    QWidget::setTabOrder(f.speedButton(QStringLiteral("EnabledSpeedButton")), f.InverseCheckBox);
    for (QAbstractButton *button : f.ToolBar1->findChildren<QAbstractButton *>())
        button->installEventFilter(&f);
    buildFileDialogs(f);
    f.desktop_ = std::make_unique<SystemDesktop>();
    f.population_ = new PopulationWindow(*f.desktop_, &f);
    shareCommands(f, *f.population_);
}

} // namespace vetrolia
