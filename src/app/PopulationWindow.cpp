#include "app/PopulationWindow.h"

#include "app/Desktop.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"
#include "dialogs/StyleBooks.h"
#include "storage/PopulationCsv.h"
#include "view/PopulationGraph.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vetrolia {

namespace {

// The plain look's graph lies on the board's colour; its texts take the
// Dark style's soft light grey.
constexpr QColor PlainGraphTextColour{0xe0, 0xe0, 0xe0};

} // namespace

PopulationWindow::PopulationWindow(Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window), desktop_(&desktop)
{
    setObjectName(QStringLiteral("PopulationWindow"));
    // The style sheets fill the window with the style's background.
    setAttribute(Qt::WA_StyledBackground);

    graph_ = new PopulationGraph(this);
    graph_->setObjectName(QStringLiteral("PopulationGraph"));
    graph_->setSeries(&series_);
    // A click on the graph brings back that generation.
    graph_->setCursor(Qt::PointingHandCursor);
    latestLabel_ = new QLabel(this);
    latestLabel_->setObjectName(QStringLiteral("LatestLabel"));
    latestLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    latestLabel_->installEventFilter(this);
    saveButton_ = new QPushButton(this);
    saveButton_->setObjectName(QStringLiteral("SaveCsvButton"));
    saveButton_->setAutoDefault(false);
    saveButton_->installEventFilter(this);
    graph_->setFocusPolicy(Qt::StrongFocus);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(latestLabel_, 1);
    bottom->addWidget(saveButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(graph_, 1);
    layout->addLayout(bottom);

    connect(graph_, &PopulationGraph::refreshed, this, &PopulationWindow::showLatest);
    connect(graph_, &PopulationGraph::generationClicked, this, &PopulationWindow::generationChosen);
    connect(saveButton_, &QPushButton::clicked, this, &PopulationWindow::saveCsvAs);
    retranslate();
    resize(640, 400);
}

void PopulationWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The graph draws its words as it paints, which a language change asks for.
void PopulationWindow::retranslate()
{
    setWindowTitle(tr("Népesség"));
    saveButton_->setText(tr("Mentés CSV-ként…"));
    showLatest();
}

PopulationWindow::~PopulationWindow() = default;

void PopulationWindow::seriesChanged() { graph_->seriesChanged(); }


void PopulationWindow::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    show();
    raise();
    activateWindow();
    graph_->setFocus();
}

void PopulationWindow::showLatest()
{
    if (series_.empty()) {
        latestLabel_->setText(tr("Generáció: –   Élő sejtek: –"));
        return;
    }
    const PopulationSeries::Entry latest = series_.latest();
    latestLabel_->setText(tr("Generáció: %1   Élő sejtek: %2").arg(latest.generation).arg(latest.population));
}

QString PopulationWindow::csvText() const { return QString::fromStdString(formatPopulationCsv(series_)); }

bool PopulationWindow::saveCsv(const QString &path)
{
    const IoResult written = writeFileFromWindow(this, path, formatPopulationCsv(series_));
    if (written.ok())
        return true;
    desktop_->showFailure(
        this,
        tr("A népesség mentése nem sikerült: %1\n%2").arg(QDir::toNativeSeparators(path), fileProblemText(written)));
    return false;
}

void PopulationWindow::saveCsvAs()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(this);
        saveDialog_->setObjectName(QStringLiteral("SaveCsvDialog"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setNameFilter(QStringLiteral("CSV (*.csv)"));
        saveDialog_->setDefaultSuffix(QStringLiteral("csv"));
    }
    const Desktop::DialogRun run = desktop_->runFileDialog(*saveDialog_);
    if (!run.failure.isEmpty())
        desktop_->showFailure(this, run.failure);
    if (run.confirmed && !saveDialog_->selectedFiles().isEmpty())
        saveCsv(saveDialog_->selectedFiles().front());
}

void PopulationWindow::setStyleBook(int number)
{
    // A sheet sets the graph's line colour as it is applied; the plain look
    // takes the graph's own default. The plain look's touches come off before
    // a sheet, so every sheet dresses the window as at a start in it.
    const QString sheet = styleSheetOf(number);
    if (styleSheet() != sheet) {
        graph_->resetLineColor();
        if (styleSheet().isEmpty())
            dressPlainLook(false);
        applyStyleBook(*this, number);
    }
    if (sheet.isEmpty())
        dressPlainLook(true);
}

void PopulationWindow::dressPlainLook(bool plain)
{
    QPalette colours;
    if (plain) {
        colours.setColor(QPalette::Base, PlainBoardColour);
        colours.setColor(QPalette::Text, PlainGraphTextColour);
    }
    graph_->setPalette(colours);
}

// The lent commands come after two keys of the window's own: Space on the
// focused save button presses it, and Ctrl+C with words selected below the
// graph copies those words, not the board.
bool PopulationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        const bool pressesButton =
            watched == saveButton_ && key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier;
        const bool copiesWords = watched == latestLabel_ && key.matches(QKeySequence::Copy) &&
                                 latestLabel_->hasSelectedText();
        if (pressesButton || copiesWords) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopulationWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PopulationWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!placed_) {
        placed_ = true;
        placeBesideParent();
    }
    // Changes made while hidden were not scheduled: show the series as it is.
    showLatest();
    emit visibilityChanged(true);
}

void PopulationWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit visibilityChanged(false);
}

// The first time it opens, unless it has been placed already, the window
// stands to the right of the main window when the screen has room there, and
// over the main window's right edge otherwise.
void PopulationWindow::placeBesideParent()
{
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !main->isVisible() || testAttribute(Qt::WA_Moved))
        return;
    const QRect frame = main->frameGeometry();
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : frame;
    QRect placed(QPoint(frame.right() + 1, frame.top() + (frame.height() - height()) / 2), size());
    if (placed.right() > screen.right())
        placed.moveRight(screen.right());
    if (placed.bottom() > screen.bottom())
        placed.moveBottom(screen.bottom());
    placed.moveTop(std::max(placed.top(), screen.top()));
    placed.moveLeft(std::max(placed.left(), screen.left()));
    move(placed.topLeft());
}

} // namespace vetrolia
