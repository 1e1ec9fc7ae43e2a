#include "dialogs/TSetForm.h"

#include "dialogs/SettingsHost.h"
#include "dialogs/StyleBooks.h"

#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace vetrolia {

namespace {

constexpr int DialogWidth = 629;
constexpr int DialogHeight = 381;
constexpr int StripHeight = 50;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 25;

// Hands the painting of a grid's cells to the dialog; the hook may still
// draw a cell the standard way first.
class PaintHookDelegate : public QStyledItemDelegate {
public:
    using Hook = std::function<void(const PaintHookDelegate &, QPainter &, const QStyleOptionViewItem &,
                                    const QModelIndex &)>;
    PaintHookDelegate(Hook hook, QObject *parent) : QStyledItemDelegate(parent), hook_(std::move(hook)) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        hook_(*this, *painter, option, index);
        painter->restore();
    }

    void paintStandard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyledItemDelegate::paint(&painter, option, index);
    }

private:
    Hook hook_;
};

// A one-column grid whose rows share its height and which takes no focus or
// selection of its own: a click picks what the next colour goes to.
QTableWidget *makeGrid(QWidget *parent, const char *name, int rows, QRect geometry)
{
    auto *grid = new QTableWidget(rows, 1, parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setShowGrid(false);
    return grid;
}

QIcon swatchIcon(const QColor &colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

// Dark on light swatches, light on dark ones.
QColor contrastingFrame(std::uint32_t swatch)
{
    return QColor::fromRgba(swatch).lightnessF() > 0.55 ? Qt::black : Qt::white;
}

} // namespace

TSetForm::TSetForm(SettingsHost &host, QWidget *parent) : QDialog(parent), LColor(host.colours()), host_(host)
{
    setObjectName("SetForm");
    setWindowTitle(QStringLiteral("Beállítások"));
    setFixedSize(DialogWidth, DialogHeight);

    FelsoPanel = new QWidget(this);
    FelsoPanel->setObjectName("FelsoPanel");
    FelsoPanel->setGeometry(0, 0, DialogWidth, StripHeight);
    Label1 = new QLabel(FelsoPanel);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setPointSize(22);
    Label1->setFont(title);
    auto *top = new QVBoxLayout(FelsoPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Label1);

    buildLists();
    buildGrids();
    buildButtons();
    FormCreate();
}

void TSetForm::buildLists()
{
    const int height = DialogHeight - 2 * StripHeight;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(1, StripHeight, 185, height);
    for (const StyleBook &book : StyleBooks)
        ListBox1->addItem(QString::fromUtf8(book.listText));
    connect(ListBox1, &QListWidget::clicked, this, &TSetForm::ListBox1Click);
    ListBox1->installEventFilter(this);

    ColorListBox1 = new QListWidget(this);
    ColorListBox1->setObjectName("ColorListBox1");
    ColorListBox1->setGeometry(186, StripHeight, 200, height);
    // "transparent" is left out: a see-through cell or text colour would
    // only make the board's cells vanish.
    for (const QString &name : QColor::colorNames()) {
        const QColor colour = QColor::fromString(name);
        if (colour.alpha() != 255)
            continue;
        auto *item = new QListWidgetItem(swatchIcon(colour), name, ColorListBox1);
        item->setData(Qt::UserRole, static_cast<uint>(colour.rgba()));
    }
    connect(ColorListBox1, &QListWidget::clicked, this, &TSetForm::ColorListBox1Click);
    ColorListBox1->installEventFilter(this);
}

void TSetForm::buildGrids()
{
    const int height = DialogHeight - 2 * StripHeight;
    StringGrid1 = makeGrid(this, "StringGrid1", 6, {386, StripHeight, 121, height});
    StringGrid1->setItemDelegate(new PaintHookDelegate(
        [this](const PaintHookDelegate &, QPainter &painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) {
            StringGrid1DrawColumnCell(painter, index.column(), option.rect, index.row());
            if (!SrtingGRidekFontSzinei && index.row() == SelectedRow)
                markTarget(painter, option.rect, contrastingFrame(LColor[SelectedRow]));
        },
        StringGrid1));
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1CellClick(column, row); });

    StringGrid2 = makeGrid(this, "StringGrid2", 1, {507, StripHeight, 121, height});
    QFont sample = StringGrid2->font();
    sample.setPointSize(13);
    StringGrid2->setFont(sample);
    StringGrid2->setWordWrap(false);
    StringGrid2->setItem(0, 0, new QTableWidgetItem);
    StringGrid2->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    StringGrid2->setItemDelegate(new PaintHookDelegate(
        [this](const PaintHookDelegate &self, QPainter &painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) {
            self.paintStandard(painter, option, index);
            if (SrtingGRidekFontSzinei)
                markTarget(painter, option.rect, palette().color(QPalette::Highlight));
        },
        StringGrid2));
    connect(StringGrid2, &QTableWidget::cellClicked, this, [this] { StringGrid2CellClick(); });
}

void TSetForm::buildButtons()
{
    AlsoPanel = new QWidget(this);
    AlsoPanel->setObjectName("AlsoPanel");
    AlsoPanel->setGeometry(0, DialogHeight - StripHeight, DialogWidth, StripHeight);
    CloseButton = new QPushButton(QStringLiteral("Bezár"), AlsoPanel);
    CloseButton->setObjectName("CloseButton");
    DefaultColorsButton = new QPushButton(QStringLiteral("Alapértelmezések"), AlsoPanel);
    DefaultColorsButton->setObjectName("DefaultColorsButton");
    for (QPushButton *button : {CloseButton, DefaultColorsButton}) {
        button->resize(ButtonWidth, ButtonHeight);
        button->setAutoDefault(false); // Enter in the lists must not close the dialog
    }
    connect(CloseButton, &QPushButton::clicked, this, &TSetForm::CloseButtonClick);
    connect(DefaultColorsButton, &QPushButton::clicked, this, &TSetForm::DefaultColorsButtonClick);
}

void TSetForm::FormCreate()
{
    CloseButton->move(width() / 2 - CloseButton->width() - 10, 13);
    DefaultColorsButton->move(width() / 2 + 10, 13);
    StringGrid2->item(0, 0)->setText(QString::fromUtf8(SampleText));
    aRowColorSET = QBrush(QColor::fromRgba(0xFF000000), Qt::SolidPattern);
    Label1->setText(QStringLiteral("Beállítások"));
    DEfaultColorsCElls();
    host_.Indulaskori_beallitasok(*this);
    setSampleTextColor(LColor[6]);
    host_.RowHeightSpinBoxChange();
    host_.repaintBoard();
}

// The list shows the style in use, without applying it again. With no style
// it has no current row, not even when it gets the focus (a list given the
// focus without a current row otherwise makes its first row current).
void TSetForm::setStyleBook(int number)
{
    // The swatches and the sample lie on the board's colour, as every style
    // gives them; the plain look's touch comes off again before a sheet.
    const bool plain = styleSheetOf(number).isEmpty();
    if (!plain && styleSheet().isEmpty())
        dressPlainGrids(false);
    applyStyleBook(*this, number);
    if (plain)
        dressPlainGrids(true);
    if (isStyleBook(number))
        ListBox1->setCurrentRow(number);
    else
        ListBox1->setCurrentIndex(QModelIndex());
}

void TSetForm::dressPlainGrids(bool plain)
{
    QPalette board;
    if (plain)
        board.setColor(QPalette::Base, PlainBoardColour);
    for (QTableWidget *grid : {StringGrid1, StringGrid2})
        grid->setPalette(board);
}

void TSetForm::DEfaultColorsCElls()
{
    LColor = DefaultColours;
    StringGrid1->viewport()->update();
    host_.repaintBoard();
}

void TSetForm::setSampleTextColor(std::uint32_t argb)
{
    sampleTextColor_ = argb;
    StringGrid2->item(0, 0)->setForeground(QColor::fromRgba(argb));
}

// --- Handlers -------------------------------------------------------------------

bool TSetForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TSetForm::FormActivate() { ListBox1->setFocus(); }

void TSetForm::keyPressEvent(QKeyEvent *event) { FormKeyDown(event); }

void TSetForm::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    else
        QDialog::keyPressEvent(event);
}

// Key releases of the two lists. Held keys repeat their presses, which move
// the selection; the pick follows the final release.
bool TSetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat()) {
            if (watched == ListBox1)
                ListBox1KeyUp(key);
            else if (watched == ColorListBox1)
                ColorListBox1KeyUp(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSetForm::ListBox1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    const int number = item ? ListBox1->row(item) : -1;
    if (!item || !item->isSelected() || !isStyleBook(number))
        return;
    host_.chooseStyleBook(number);
    setStyleBook(number);
    Label1->setText(item->text());
}

void TSetForm::ListBox1KeyUp(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        ListBox1Click();
}

void TSetForm::StringGrid1CellClick(int, int row)
{
    SelectedRow = static_cast<std::uint8_t>(row);
    SrtingGRidekFontSzinei = false;
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TSetForm::StringGrid2CellClick()
{
    SrtingGRidekFontSzinei = true;
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TSetForm::ColorListBox1Click()
{
    const QListWidgetItem *item = ColorListBox1->currentItem();
    if (!item)
        return;
    const auto k = static_cast<std::uint32_t>(item->data(Qt::UserRole).toUInt());
    if (SrtingGRidekFontSzinei) {
        LColor[6] = k;
        Label1->setText(item->text());
        host_.setBoardTextColour(k);
        setSampleTextColor(k);
    } else {
        LColor[SelectedRow] = k;
        StringGrid1->viewport()->update();
        Label1->setText(item->text());
    }
    host_.repaintBoard();
}

void TSetForm::ColorListBox1KeyUp(QKeyEvent *) { ColorListBox1Click(); }

void TSetForm::StringGrid1DrawColumnCell(QPainter &painter, int, const QRect &bounds, int row)
{
    if (row < 0 || row > 5)
        return;
    aNewRectFSET = bounds.adjusted(-4, -4, 4, 4);
    aRowColorSET.setColor(QColor::fromRgba(LColor[row] | 0xFF000000));
    painter.fillRect(aNewRectFSET, aRowColorSET);
}

// Shows which swatch or sample the next colour goes to: a dashed frame
// inside the cell.
void TSetForm::markTarget(QPainter &painter, const QRect &cell, const QColor &frame) const
{
    painter.setPen(QPen(frame, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(cell).adjusted(6, 6, -6, -6));
}

void TSetForm::DefaultColorsButtonClick()
{
    DEfaultColorsCElls();
    host_.setBoardTextColour(LColor[6]);
    setSampleTextColor(LColor[6]);
}

void TSetForm::CloseButtonClick() { hide(); }

} // namespace vetrolia
