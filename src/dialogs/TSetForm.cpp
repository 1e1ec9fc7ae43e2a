#include "dialogs/TSetForm.h"

#include "core/Rule.h"
#include "dialogs/SettingsHost.h"
#include "dialogs/StyleBooks.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace vetrolia {

namespace {

constexpr int DialogWidth = 629;
constexpr int DialogHeight = 381;
constexpr int StripHeight = 50;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 25;

QString ruleHint() { return TSetForm::tr("Válassz a listából, vagy írj be egy szabályt, például B36/S23"); }
// A red frame. A sheet of the field's own, so the mark shows over every
// style's sheet and in the plain look alike.
const QString RefusedRuleSheet = QStringLiteral("QComboBox#RuleComboBox { border: 2px solid #e02424; }");

QString refusalText(RuleRefusal refusal)
{
    switch (refusal) {
    case RuleRefusal::BirthOnNoNeighbour:
        return TSetForm::tr("Nem használható szabály: élő szomszéd nélkül is életre keltené a sejteket, "
                            "így a tábla üres környezetét is élő sejtekkel töltené meg");
    case RuleRefusal::Malformed:
        break;
    }
    return TSetForm::tr("Nem szabály: B…/S… alakban add meg, például B36/S23");
}

// The rule first: the field is narrow, and the rule is what must show.
QString namedRuleText(const NamedRule &named)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(ruleText(named.rule)), QString::fromUtf8(named.name));
}

// The keys that choose the focused row, as a click on it does.
bool isChoosingKey(const QKeyEvent &key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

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

// A one-column grid whose rows share its height, without a selection of its
// own: a click picks what the next colour goes to, and so does Space or Enter
// on the row that has the keyboard focus. Tab walks through the rows before
// it leaves the grid, so every swatch is a stop of its own.
class ChoiceGrid : public QTableWidget {
public:
    ChoiceGrid(int rows, QWidget *parent) : QTableWidget(rows, 1, parent)
    {
        setTabKeyNavigation(false);
        setFocusPolicy(Qt::StrongFocus);
    }

    std::function<void(int row)> choose;

protected:
    bool focusNextPrevChild(bool next) override
    {
        const int row = currentRow() + (next ? 1 : -1);
        if (hasFocus() && row >= 0 && row < rowCount()) {
            setCurrentCell(row, 0);
            return true;
        }
        return QTableWidget::focusNextPrevChild(next);
    }

    // Tab enters at the first row, Shift+Tab at the last; a click at the row clicked.
    void focusInEvent(QFocusEvent *event) override
    {
        QTableWidget::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason)
            setCurrentCell(0, 0);
        else if (event->reason() == Qt::BacktabFocusReason)
            setCurrentCell(rowCount() - 1, 0);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (isChoosingKey(*event) && currentRow() >= 0 && choose) {
            choose(currentRow());
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

ChoiceGrid *makeGrid(QWidget *parent, const char *name, int rows, QRect geometry)
{
    auto *grid = new ChoiceGrid(rows, parent);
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
    grid->setShowGrid(false);
    return grid;
}

// The row of a focused list or grid that the keys act on. Painted here, the
// same in every style: the plain look draws Qt's own frame only after a Tab
// has been pressed in the window, and the style sheets none at all.
void paintFocusFrame(QPainter &painter, const QRect &cell, const QColor &colour)
{
    painter.setPen(QPen(colour, 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
}

bool hasKeyboardFocus(const QStyleOptionViewItem &option) { return option.state & QStyle::State_HasFocus; }

// The option for the standard drawing, which must not add a frame of the style's own.
QStyleOptionViewItem withoutFocus(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    return plain;
}

// The lists draw their rows as always, and the focus frame on the current one.
class FocusFrameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, withoutFocus(option), index);
        if (!hasKeyboardFocus(option))
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        paintFocusFrame(*painter, option.rect,
                        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->restore();
    }
};

QIcon swatchIcon(const QColor &colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

// Black or white, whichever stands out more from the swatch. Decided by
// luminance, as the eye sees it: by lightness alone pure green and yellow
// would get white, which hardly shows on them.
QColor contrastingFrame(std::uint32_t swatch)
{
    const QColor colour = QColor::fromRgba(swatch);
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float luminance =
        0.2126f * linear(colour.redF()) + 0.7152f * linear(colour.greenF()) + 0.0722f * linear(colour.blueF());
    // Above this, black contrasts with the swatch more than white does.
    return luminance > 0.179f ? Qt::black : Qt::white;
}

} // namespace

TSetForm::TSetForm(SettingsHost &host, QWidget *parent) : QDialog(parent), LColor(host.colours()), host_(host)
{
    setObjectName("SetForm");
    setWindowTitle(tr("Beállítások"));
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
    buildRuleChoice();
    buildLanguageChoice();
    // Choose the swatch first, then its colour: the swatches and the sample
    // come before the colour list, though they stand right of it. The bottom
    // strip follows from left to right.
    QWidget *const order[] = {ListBox1,         StringGrid1, StringGrid2,         ColorListBox1,
                              LanguageComboBox, CloseButton, DefaultColorsButton, RuleComboBox};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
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
    ListBox1->setItemDelegate(new FocusFrameDelegate(ListBox1));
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
    ColorListBox1->setItemDelegate(new FocusFrameDelegate(ColorListBox1));
    connect(ColorListBox1, &QListWidget::clicked, this, &TSetForm::ColorListBox1Click);
    ColorListBox1->installEventFilter(this);
}

void TSetForm::buildGrids()
{
    const int height = DialogHeight - 2 * StripHeight;
    ChoiceGrid *swatches = makeGrid(this, "StringGrid1", 6, {386, StripHeight, 121, height});
    StringGrid1 = swatches;
    StringGrid1->setItemDelegate(new PaintHookDelegate(
        [this](const PaintHookDelegate &, QPainter &painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) {
            // The swatch's grown fill stays in its cell, so a row repainted
            // alone looks as it does when the whole grid is painted.
            painter.setClipRect(option.rect, Qt::IntersectClip);
            StringGrid1DrawColumnCell(painter, index.column(), option.rect, index.row());
            const QColor frame = contrastingFrame(LColor[index.row()]);
            if (!SrtingGRidekFontSzinei && index.row() == SelectedRow)
                markTarget(painter, option.rect, frame);
            if (hasKeyboardFocus(option))
                paintFocusFrame(painter, option.rect, frame);
        },
        StringGrid1));
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1CellClick(column, row); });
    swatches->choose = [this](int row) { StringGrid1CellClick(0, row); };

    ChoiceGrid *sample = makeGrid(this, "StringGrid2", 1, {507, StripHeight, 121, height});
    StringGrid2 = sample;
    QFont font = StringGrid2->font();
    font.setPointSize(13);
    StringGrid2->setFont(font);
    StringGrid2->setWordWrap(false);
    StringGrid2->setItem(0, 0, new QTableWidgetItem);
    StringGrid2->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    StringGrid2->setItemDelegate(new PaintHookDelegate(
        [this](const PaintHookDelegate &self, QPainter &painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) {
            self.paintStandard(painter, withoutFocus(option), index);
            const QColor frame = palette().color(QPalette::Highlight);
            if (SrtingGRidekFontSzinei)
                markTarget(painter, option.rect, frame);
            if (hasKeyboardFocus(option))
                paintFocusFrame(painter, option.rect, frame);
        },
        StringGrid2));
    connect(StringGrid2, &QTableWidget::cellClicked, this, [this] { StringGrid2CellClick(); });
    sample->choose = [this](int) { StringGrid2CellClick(); };
}

void TSetForm::buildButtons()
{
    AlsoPanel = new QWidget(this);
    AlsoPanel->setObjectName("AlsoPanel");
    AlsoPanel->setGeometry(0, DialogHeight - StripHeight, DialogWidth, StripHeight);
    CloseButton = new QPushButton(tr("Bezár"), AlsoPanel);
    CloseButton->setObjectName("CloseButton");
    DefaultColorsButton = new QPushButton(tr("Alapértelmezések"), AlsoPanel);
    DefaultColorsButton->setObjectName("DefaultColorsButton");
    for (QPushButton *button : {CloseButton, DefaultColorsButton}) {
        button->resize(ButtonWidth, ButtonHeight);
        button->setAutoDefault(false); // Enter in the lists must not close the dialog
    }
    connect(CloseButton, &QPushButton::clicked, this, &TSetForm::CloseButtonClick);
    connect(DefaultColorsButton, &QPushButton::clicked, this, &TSetForm::DefaultColorsButtonClick);
}

// A part of the bottom strip with a row laid out in line with the buttons.
QWidget *TSetForm::stripRow(const QRect &place, int leftMargin, int rightMargin)
{
    auto *strip = new QWidget(AlsoPanel);
    strip->setGeometry(place);
    auto *row = new QHBoxLayout(strip);
    const int top = 13; // the buttons' own
    row->setContentsMargins(leftMargin, top, rightMargin, StripHeight - ButtonHeight - top);
    row->setSpacing(4);
    return strip;
}

// Right of the buttons: the field in line with them, as wide as the corner
// allows, its caption above it in the toolbar's compact type, so that every
// rule the list names reads whole in every style. The field's list opens as
// wide as its longest entry.
void TSetForm::buildRuleChoice()
{
    const int left = DialogWidth / 2 + 10 + ButtonWidth + 8;
    constexpr int top = 13; // the buttons' own
    auto *strip = new QWidget(AlsoPanel);
    strip->setGeometry(left, 0, DialogWidth - left, StripHeight);
    auto *column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 4, StripHeight - ButtonHeight - top);
    column->setSpacing(0);

    RuleLabel = new QLabel(tr("Szabály:"), strip);
    RuleLabel->setObjectName("RuleLabel");
    RuleLabel->setFixedHeight(top);
    RuleLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    QFont compact;
    compact.setPointSizeF(7.5);
    keepFont(*RuleLabel, compact);
    RuleComboBox = new QComboBox(strip);
    RuleComboBox->setObjectName("RuleComboBox");
    RuleComboBox->setEditable(true);
    // Typed rules are applied, never added to the list; and no completion,
    // which would turn a typed "2" into "2x2 (B36/S125)".
    RuleComboBox->setInsertPolicy(QComboBox::NoInsert);
    RuleComboBox->setCompleter(nullptr);
    RuleComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RuleComboBox->setMinimumContentsLength(8);
    RuleComboBox->setFixedHeight(ButtonHeight);
    for (const NamedRule &named : namedRules())
        RuleComboBox->addItem(namedRuleText(named));
    RuleComboBox->view()->setMinimumWidth(RuleComboBox->view()->sizeHintForColumn(0) + 24);
    RuleLabel->setBuddy(RuleComboBox);
    column->addWidget(RuleLabel);
    column->addWidget(RuleComboBox);
    markRuleField({});

    connect(RuleComboBox, &QComboBox::activated, this, &TSetForm::RuleComboBoxChange);
    connect(RuleComboBox->lineEdit(), &QLineEdit::textEdited, this, &TSetForm::RuleComboBoxTyping);
    connect(RuleComboBox->lineEdit(), &QLineEdit::returnPressed, this, &TSetForm::RuleComboBoxTyping);
}

// Left of the buttons, in the strip's free corner. Each language is named in
// itself, so a user lost in the other one still finds their own.
void TSetForm::buildLanguageChoice()
{
    const int right = DialogWidth / 2 - 10 - ButtonWidth - 8; // the Close button's left, less a gap
    QWidget *strip = stripRow(QRect(0, 0, right, StripHeight), 8, 0);
    strip->setObjectName("LanguageStrip");
    auto *row = static_cast<QHBoxLayout *>(strip->layout());

    LanguageLabel = new QLabel(tr("Nyelv:"), strip);
    LanguageLabel->setObjectName("LanguageLabel");
    LanguageComboBox = new QComboBox(strip);
    LanguageComboBox->setObjectName("LanguageComboBox");
    LanguageComboBox->addItems({QStringLiteral("Magyar"), QStringLiteral("English")});
    LanguageComboBox->setFixedHeight(ButtonHeight);
    LanguageLabel->setBuddy(LanguageComboBox);
    row->addWidget(LanguageLabel);
    row->addWidget(LanguageComboBox, 1);
    connect(LanguageComboBox, &QComboBox::activated, this, &TSetForm::LanguageComboBoxChange);
}

// In the order of the language list.
constexpr Language Languages[] = {Language::Hungarian, Language::English};

void TSetForm::LanguageComboBoxChange(int index)
{
    if (index >= 0 && index < static_cast<int>(std::size(Languages)))
        host_.chooseLanguage(Languages[index]);
}

void TSetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TSetForm::retranslate()
{
    setWindowTitle(tr("Beállítások"));
    Label1->setText(tr("Beállítások"));
    CloseButton->setText(tr("Bezár"));
    DefaultColorsButton->setText(tr("Alapértelmezések"));
    RuleLabel->setText(tr("Szabály:"));
    LanguageLabel->setText(tr("Nyelv:"));
    // A refused rule keeps its mark, its reason now in this language.
    const RuleRead read = parseRule(RuleComboBox->currentText().toStdString());
    markRuleField((RuleComboBox->styleSheet().isEmpty() || read.rule) ? QString() : refusalText(read.refusal));
}

void TSetForm::FormCreate()
{
    CloseButton->move(width() / 2 - CloseButton->width() - 10, 13);
    DefaultColorsButton->move(width() / 2 + 10, 13);
    StringGrid2->item(0, 0)->setText(QString::fromUtf8(SampleText));
    aRowColorSET = QBrush(QColor::fromRgba(0xFF000000), Qt::SolidPattern);
    Label1->setText(tr("Beállítások"));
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

void TSetForm::showEvent(QShowEvent *event)
{
    showRule();
    LanguageComboBox->setCurrentIndex(
        static_cast<int>(std::ranges::find(Languages, host_.programLanguage()) - std::begin(Languages)));
    QDialog::showEvent(event);
}

void TSetForm::FormActivate()
{
    ListBox1->setFocus();
    showRule();
}

// The rule in use in B/S form, its named entry current when it has one. The
// field is too narrow for a name beside the rule: the list shows the names.
void TSetForm::showRule()
{
    const LifeRule rule = host_.rule();
    const auto named = namedRules();
    const auto found = std::ranges::find(named, rule, &NamedRule::rule);
    RuleComboBox->setCurrentIndex(found != named.end() ? static_cast<int>(found - named.begin()) : -1);
    showChosenRule(rule);
}

void TSetForm::showChosenRule(const LifeRule &rule)
{
    RuleComboBox->setEditText(QString::fromStdString(ruleText(rule)));
    RuleComboBox->lineEdit()->setCursorPosition(0);
    markRuleField({});
}

// An empty refusal clears the mark.
void TSetForm::markRuleField(const QString &refusal)
{
    const QString sheet = refusal.isEmpty() ? QString() : RefusedRuleSheet;
    if (RuleComboBox->styleSheet() != sheet)
        RuleComboBox->setStyleSheet(sheet);
    RuleComboBox->setToolTip(refusal.isEmpty() ? ruleHint() : refusal);
}

void TSetForm::keyPressEvent(QKeyEvent *event) { FormKeyDown(event); }

void TSetForm::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    else
        QDialog::keyPressEvent(event);
}

// Key releases of the two lists. Held keys repeat their presses, which move
// the selection; the pick follows the final release. The colour list also
// counts the presses it gets itself: a release whose press went elsewhere
// (the Tab that brought the focus here) picks nothing.
bool TSetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ColorListBox1) {
        if (event->type() == QEvent::FocusIn) {
            colourKeysDown_ = 0;
        } else if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            if (colourKeysDown_++ == 0)
                colourRowBeforeKeys_ = ColorListBox1->currentRow();
        }
    }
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

// A key picks when it moved to another colour (arrows, paging, typing a
// name's first letters) or chose the focused one (Space, Enter). Keys that
// move nothing, such as Tab, Shift or Ctrl, leave the colours alone: the
// list making its first row current as it gets the focus is no choice.
void TSetForm::ColorListBox1KeyUp(QKeyEvent *event)
{
    if (colourKeysDown_ == 0)
        return;
    --colourKeysDown_;
    const int row = ColorListBox1->currentRow();
    const bool moved = row != std::exchange(colourRowBeforeKeys_, row);
    if (isChoosingKey(*event))
        ColorListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    else if (!moved)
        return;
    ColorListBox1Click();
}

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

void TSetForm::RuleComboBoxChange(int index)
{
    const auto named = namedRules();
    if (index < 0 || index >= static_cast<int>(named.size()))
        return;
    host_.chooseRule(named[index].rule);
    showChosenRule(named[index].rule);
}

// Either notation, any case; what is no usable rule leaves the rule in use.
void TSetForm::RuleComboBoxTyping()
{
    const RuleRead read = parseRule(RuleComboBox->currentText().toStdString());
    if (read.rule)
        host_.chooseRule(*read.rule);
    markRuleField(read.rule ? QString() : refusalText(read.refusal));
}

} // namespace vetrolia
