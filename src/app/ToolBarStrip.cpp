#include "app/ToolBarStrip.h"

#include "core/Board.h"
#include "dialogs/StyleBooks.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace vetrolia {

namespace {

// The controls end this far above the toolbar's bottom: room for the thin
// scroll bar of a toolbar narrower than its controls.
constexpr int ScrollBarHeight = 6;
// The counter's designed places: its caption and the number, to the right of
// every other control of the toolbar.
constexpr QRect GenerationPlace{1268, 16, 70, 17};
constexpr QRect CounterPlace{1330, 16, 100, 17};
// A control cut off at the strip's end keeps this far away from the counter.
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

// The strip's scroll bar, thin enough to lie below the controls. The
// styles' sheets draw it thin; Fusion, squeezed this thin, draws a handle
// that cannot be made out, so without a sheet the bar draws a plain groove
// and handle of its own in the palette's colours, where Fusion places them.
class ThinScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    QSize sizeHint() const override { return {QScrollBar::sizeHint().width(), ScrollBarHeight}; }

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
    ResizeWatcher(QWidget *watched, std::function<void()> resized) : QObject(watched), resized_(std::move(resized))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A new style or font changes what the controls' texts need.
        switch (event->type()) {
        case QEvent::Resize: case QEvent::Show: case QEvent::StyleChange: case QEvent::FontChange:
            resized_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> resized_;
};

QString translated(const char *text) { return QCoreApplication::translate("ToolBarStrip", text); }

// The captions of the strip's boxes, at their designed places.
struct Caption {
    const char *name;
    const char *text;
    QRect geometry;
};
constexpr Caption Captions[] = {
    {"Label1", QT_TRANSLATE_NOOP("ToolBarStrip", "Oszlopszám"), {2, 16, 71, 17}},
    {"Label2", QT_TRANSLATE_NOOP("ToolBarStrip", "SorokSzáma"), {165, 16, 71, 17}},
    {"Label3", QT_TRANSLATE_NOOP("ToolBarStrip", " Szélesség"), {320, 16, 60, 17}},
    {"Label4", QT_TRANSLATE_NOOP("ToolBarStrip", "Magasság"), {470, 16, 60, 17}},
    {"Label5", QT_TRANSLATE_NOOP("ToolBarStrip", "Sebesség"), {620, 16, 53, 17}},
};
constexpr const char *GroupTitle = QT_TRANSLATE_NOOP("ToolBarStrip", "Eszköztár");
constexpr const char *FeedbackText = QT_TRANSLATE_NOOP("ToolBarStrip", "Visszacsatolás");
constexpr const char *GenerationText = QT_TRANSLATE_NOOP("ToolBarStrip", "Generáció");

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QSpinBox *makeSpinBox(QWidget *parent, const char *name, int min, int max, int value, QRect geometry)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    box->setGeometry(geometry);
    return box;
}

} // namespace

ToolBarStrip::ToolBarStrip(QWidget *parent)
{
    ToolBar1 = new QWidget(parent);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setFixedHeight(Height);
    GroupBox1 = new QGroupBox(translated(GroupTitle), ToolBar1);
    GroupBox1->setObjectName("GroupBox1");
    auto *layout = new QVBoxLayout(ToolBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupBox1);
    buildStrip();
    buildCounter();

    // The toolbar's places are fixed; a compact font keeps every caption
    // within them, in every style and after any change of style.
    QFont compact;
    compact.setPointSizeF(7.5);
    keepFont(*GroupBox1, compact);
    new ResizeWatcher(GroupBox1, [this] { place(); });
}

void ToolBarStrip::buildStrip()
{
    scroller_ = new QScrollArea(GroupBox1);
    scroller_->setObjectName("ToolBarScroller");
    scroller_->setGeometry(0, 0, GenerationPlace.left(), Height);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal));
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->setWidgetResizable(true);
    auto *g = new QWidget;
    g->setObjectName("ToolBarStrip");
    scroller_->setWidget(g);
    g->setAutoFillBackground(false);
    scroller_->viewport()->setAutoFillBackground(false);

    for (const Caption &caption : Captions)
        makeLabel(g, caption.name, translated(caption.text), caption.geometry);
    ColCountSpinBox = makeSpinBox(g, "ColCountSpinBox", MinCols, MaxCols, 113, {77, 12, 70, 22});
    RowCountSpinBox = makeSpinBox(g, "RowCountSpinBox", MinRows, MaxRows, 63, {230, 12, 70, 22});
    ColWidthSpinBox = makeSpinBox(g, "ColWidthSpinBox", 8, 40, 10, {376, 12, 70, 22});
    RowHeightSpinBox = makeSpinBox(g, "RowHeightSpinBox", 8, 40, 10, {530, 12, 70, 22});
    Timer1SpinBox = makeSpinBox(g, "Timer1SpinBox", 1, 250, 1, {670, 12, 60, 22});
    InverseCheckBox = new QCheckBox(translated(FeedbackText), g);
    InverseCheckBox->setObjectName("InverseCheckBox");
    InverseCheckBox->setGeometry(1150, 14, 107, 19);
}

// The counter lies on the group box itself, beside the strip, so it stays in
// view however the strip is scrolled. Its place in the status bar waits,
// empty and hidden, for a window too narrow for both.
void ToolBarStrip::buildCounter()
{
    generationLabel_ = makeLabel(GroupBox1, "Label6", translated(GenerationText), GenerationPlace);
    IteraciosLabel = makeLabel(GroupBox1, "IteraciosLabel", QStringLiteral("0"), CounterPlace);
    dressCounterLabel(generationLabel_, GenerationColour, false, 0);
    dressCounterLabel(IteraciosLabel, CounterColour, false, 0);
    statusBarCounter_ = new QWidget(ToolBar1);
    statusBarCounter_->setObjectName("StatusBarCounter");
    auto *row = new QHBoxLayout(statusBarCounter_);
    row->setContentsMargins(12, 0, 4, 0); // apart from the population beside it
    row->setSpacing(0);
    statusBarCounter_->hide();
}

bool ToolBarStrip::counterInStatusBar() const { return IteraciosLabel->parentWidget() == statusBarCounter_; }

void ToolBarStrip::moveCounter(bool toStatusBar)
{
    if (toStatusBar == counterInStatusBar())
        return;
    QWidget *home = toStatusBar ? statusBarCounter_ : static_cast<QWidget *>(GroupBox1);
    for (QLabel *label : {generationLabel_, IteraciosLabel}) {
        label->setParent(home);
        if (toStatusBar)
            statusBarCounter_->layout()->addWidget(label);
        label->show();
    }
    statusBarCounter_->setVisible(toStatusBar);
}

QWidget *ToolBarStrip::strip() const { return scroller_->widget(); }

void ToolBarStrip::retranslate()
{
    GroupBox1->setTitle(translated(GroupTitle));
    for (const Caption &caption : Captions)
        strip()->findChild<QLabel *>(QLatin1String(caption.name))->setText(translated(caption.text));
    InverseCheckBox->setText(translated(FeedbackText));
    generationLabel_->setText(translated(GenerationText));
    // The counter's caption may need another width.
    place();
}

// Where the window is narrower than the toolbar, the counter moves from its
// designed place towards the left, up to where the strip's controls end as
// they are seen (a caption is shorter than its box), so a window such as a
// maximised one on a 1366-pixel screen shows every control whole. Narrower
// still, the counter goes to the status bar and the strip takes the whole
// toolbar; where even that is too narrow, it scrolls, its thin bar below
// the controls.
void ToolBarStrip::place()
{
    const int width = GroupBox1->width();
    const int left = std::clamp(width - counterWidth(), 0, GenerationPlace.left());
    const int seenEnd = stripEnd(true);
    const bool besideStrip = left - CounterGap >= seenEnd;
    moveCounter(!besideStrip);
    if (!besideStrip) {
        // Room for the digits, so the status bar's texts seldom move.
        IteraciosLabel->setMinimumWidth(countRoom());
        const bool scrolls = width < seenEnd;
        // A scrolling strip takes whole boxes into view; a strip that fits
        // needs only what is seen of them.
        strip()->setMinimumWidth(scrolls ? stripEnd(false) : seenEnd);
        scroller_->setGeometry(0, 0, width, Height);
        return;
    }
    generationLabel_->setGeometry(GenerationPlace.translated(left - GenerationPlace.left(), 0));
    // The count's box ends at the toolbar's end where that comes first.
    const int countLeft = left + CounterPlace.left() - GenerationPlace.left();
    IteraciosLabel->setGeometry(countLeft, CounterPlace.top(), std::clamp(width - countLeft, 0, CounterPlace.width()),
                                CounterPlace.height());
    IteraciosLabel->setMinimumWidth(0);
    strip()->setMinimumWidth(seenEnd);
    scroller_->setGeometry(0, 0, left, Height);
}

// The right end of the strip's controls: of their boxes, or of what is seen
// of them (a label's or check box's text, never past its box).
int ToolBarStrip::stripEnd(bool seen) const
{
    int end = 0;
    for (const QWidget *control : strip()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const int width = seen ? std::min(control->width(), control->sizeHint().width()) : control->width();
        end = std::max(end, control->x() + width);
    }
    return end;
}

// The counter's caption, then room for the count's digits.
int ToolBarStrip::counterWidth() const
{
    return std::max(CounterPlace.left() - GenerationPlace.left(), generationLabel_->sizeHint().width()) + countRoom();
}

// Room for the count's digits, at least seven (some three hours of the
// fastest simulation), so the counter seldom moves.
int ToolBarStrip::countRoom() const
{
    const QLabel &count = *IteraciosLabel;
    const int digits = count.fontMetrics().horizontalAdvance(QString(countDigits_, QLatin1Char('9')));
    return digits + 2 * std::max(0, count.indent()) + 2 * count.margin();
}

void ToolBarStrip::showGeneration(long long count)
{
    IteraciosLabel->setText(QString::number(count));
    const int digits = std::max(MinimumCountDigits, static_cast<int>(IteraciosLabel->text().size()));
    if (digits != countDigits_) {
        countDigits_ = digits;
        place();
    }
}

void ToolBarStrip::dressPlainLook(bool plain)
{
    dressCounterLabel(generationLabel_, GenerationColour, plain, 4);
    dressCounterLabel(IteraciosLabel, CounterColour, plain, 2);
}

} // namespace vetrolia
