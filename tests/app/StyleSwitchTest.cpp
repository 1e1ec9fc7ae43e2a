// Changing the visual style while the program runs: after any series of
// changes both windows look as at a start in the last style, the toolbar's
// compact font included; the plain look keeps the counter and the board
// legible; and the settings dialog's list shows no style until one is chosen.
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "MainWindowTest.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TSetForm.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

using namespace vetrolia;

namespace {

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A widget's place in the tree below root: object names, or the class and
// the index among its siblings where a widget has no name.
QString keyOf(const QWidget *widget, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        QString part = w->objectName();
        if (part.isEmpty()) {
            const QWidget *parent = w->parentWidget();
            const qsizetype index =
                parent ? parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).indexOf(w) : 0;
            part = QStringLiteral("%1[%2]").arg(QString::fromLatin1(w->metaObject()->className())).arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

struct WidgetLook {
    QString key;
    qreal pointSize;
    QString family;     // as asked for
    QString usedFamily; // as found
    QRect geometry;
    bool operator==(const WidgetLook &) const = default;
};

void PrintTo(const WidgetLook &look, std::ostream *out)
{
    *out << look.key.toStdString() << ": " << look.pointSize << " pt " << look.family.toStdString() << " ("
         << look.usedFamily.toStdString() << ") at " << look.geometry.x() << "," << look.geometry.y() << " "
         << look.geometry.width() << "x" << look.geometry.height();
}

// Font and place of every widget shown below root, other windows left out.
// (Widgets never shown, such as the dialog grids' hidden headers, are never
// polished, so a change of style reaches them differently; they draw nothing.)
std::vector<WidgetLook> looksBelow(const QWidget &root)
{
    std::vector<WidgetLook> looks;
    for (const QWidget *w : root.findChildren<QWidget *>()) {
        if (w->window() == root.window() && w->isVisibleTo(&root))
            looks.push_back({keyOf(w, &root), w->font().pointSizeF(), w->font().family(),
                             QFontInfo(w->font()).family(), w->geometry()});
    }
    return looks;
}

void expectSameLooks(const std::vector<WidgetLook> &actual, const std::vector<WidgetLook> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

class StyleSwitchTest : public MainWindowTest {
protected:
    // Starts the windows on the given settings file (none: a first start),
    // the way a user does: the main window shown with the settings dialog
    // open beside it. The simulation is stopped so the counters of two
    // windows agree.
    static std::unique_ptr<TMainForm> startWith(const QByteArray &settings)
    {
        QDir(settingsFolder()).removeRecursively();
        if (!settings.isNull())
            writeSettingsFile(settings);
        std::unique_ptr<TMainForm> f = createApplicationWindows();
        f->Timer1->stop();
        f->show();
        f->SetActionExecute();
        processPendingEvents();
        return f;
    }
    static void clickStyle(TSetForm &dialog, int row)
    {
        QListWidget *list = dialog.ListBox1;
        const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    }
    // The toolbar as designed: the compact font on every control, and every
    // caption whole within its place.
    static void expectCompactToolbar(const TMainForm &f)
    {
        for (const QWidget *w : f.GroupBox1->findChildren<QWidget *>())
            EXPECT_EQ(w->font().pointSizeF(), 7.5) << keyOf(w, f.GroupBox1).toStdString();
        for (const QLabel *label : f.GroupBox1->findChildren<QLabel *>()) {
            const int room = label->contentsRect().width() - std::max(label->indent(), 0);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room) << label->text().toStdString();
        }
    }
};

class StyleSwitchToEach : public StyleSwitchTest, public ::testing::WithParamInterface<int> {};

// A user starts in "Dark", opens the dialog and clicks through every style,
// sheet to sheet and sheet to none, then picks the last one.
TEST_P(StyleSwitchToEach, LooksAsAFreshStartInTheLastStyle)
{
    const int last = GetParam();
    form = startWith("[MainForm]\r\nStyle=4\r\n");
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number)
        clickStyle(*form->SetForm, number);
    clickStyle(*form->SetForm, last);
    processPendingEvents();
    ASSERT_EQ(form->styleBook(), last);
    ASSERT_EQ(form->SetForm->ListBox1->currentRow(), last);

    const std::unique_ptr<TMainForm> fresh = startWith("[MainForm]\r\nStyle=" + QByteArray::number(last) + "\r\n");
    ASSERT_EQ(fresh->styleBook(), last);
    ASSERT_EQ(form->size(), fresh->size());
    expectCompactToolbar(*fresh);
    expectCompactToolbar(*form);
    expectSameLooks(looksBelow(*form->ToolBar1), looksBelow(*fresh->ToolBar1));
    expectSameLooks(looksBelow(*form->SetForm), looksBelow(*fresh->SetForm));
    EXPECT_TRUE(form->ToolBar1->grab().toImage() == fresh->ToolBar1->grab().toImage())
        << "the toolbar is drawn differently";
    EXPECT_EQ(form->StringGrid1->palette().color(QPalette::Base), fresh->StringGrid1->palette().color(QPalette::Base));
    EXPECT_EQ(form->StringGrid1->lineColor(), fresh->StringGrid1->lineColor());
}

INSTANTIATE_TEST_SUITE_P(StyleBooks, StyleSwitchToEach, ::testing::Range(0, static_cast<int>(StyleBooks.size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(StyleBooks[info.param].styleName);
                         });

// Without a sheet the counter sits on a dark strip its colours read on, and
// the board (and the dialog's sample of its texts) is dark enough for every
// default colour: white cells on the plain white board were invisible. Pure
// blue reaches at most 2.4:1 even on black, so 2:1 is the bar all seven clear.
TEST_F(StyleSwitchTest, PlainLookKeepsTheCounterAndTheCellsLegible)
{
    struct Case {
        const char *name;
        const char *settings; // nullptr: no settings file
        bool fromASheet;      // "None" clicked after starting in "Light"
    };
    const Case cases[] = {
        {"first start", nullptr, false},
        {"stored None", "[MainForm]\r\nStyle=8\r\n", false},
        {"stored style out of range", "[MainForm]\r\nStyle=9\r\n", false},
        {"None after a sheet", "[MainForm]\r\nStyle=6\r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form = startWith(QByteArray(c.settings));
        if (c.fromASheet)
            clickStyle(*form->SetForm, 8);
        ASSERT_TRUE(form->styleSheet().isEmpty());

        const QImage toolbar = form->GroupBox1->grab().toImage();
        QLabel *generation = form->GroupBox1->findChild<QLabel *>("Label6");
        for (QLabel *label : {generation, form->IteraciosLabel}) {
            SCOPED_TRACE(label->objectName().toStdString());
            // Beside the text, short of the number's label where the caption's ends.
            const int textEnd = std::max(label->indent(), 0) + label->fontMetrics().horizontalAdvance(label->text());
            const QPoint beside(textEnd + 3, label->height() / 2);
            ASSERT_TRUE(label->rect().contains(beside));
            const QPoint at = label->mapTo(form->GroupBox1, beside);
            ASSERT_FALSE(label == generation && form->IteraciosLabel->geometry().contains(at));
            const QColor strip = toolbar.pixelColor(at);
            EXPECT_LT(luminance(strip), 0.05) << strip.name().toStdString() << " is not a dark strip";
            EXPECT_GE(contrast(label->palette().color(QPalette::WindowText), strip), 4.5);
        }

        // A dead cell with only dead neighbours shows the bare board.
        BoardGrid &board = *form->StringGrid1;
        QPoint dead(-1, -1);
        for (int col = 2; col + 2 < board.columnCount() && dead.x() < 0; ++col)
            for (int row = 2; row + 2 < board.rowCount() && dead.x() < 0; ++row) {
                bool empty = true;
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr)
                        empty = empty && !form->Matrix.alive(col + dc, row + dr);
                if (empty && board.viewport()->rect().contains(board.cellRect(col, row)))
                    dead = {col, row};
            }
        ASSERT_GE(dead.x(), 0);
        const QColor background =
            board.viewport()->grab().toImage().pixelColor(board.cellRect(dead.x(), dead.y()).center());
        for (const std::uint32_t colour : TSetForm::DefaultColours)
            EXPECT_GE(contrast(QColor::fromRgba(colour), background), 2.0)
                << QColor::fromRgba(colour).name().toStdString() << " on " << background.name().toStdString();
        QWidget *sample = form->SetForm->StringGrid2->viewport();
        const QColor sampleBackground = sample->grab().toImage().pixelColor(3, 3);
        EXPECT_GE(contrast(QColor::fromRgba(form->SetForm->sampleTextColor()), sampleBackground), 4.5)
            << "the text colour's sample on " << sampleBackground.name().toStdString();
        form.reset();
        processPendingEvents();
    }
}

// Leaving the plain look takes its touches off again: the counter has no
// strip of its own under a sheet that gives it none.
TEST_F(StyleSwitchTest, ASheetAfterThePlainLookDressesTheWindowAlone)
{
    form = startWith("[MainForm]\r\nStyle=8\r\n");
    QLabel *generation = form->GroupBox1->findChild<QLabel *>("Label6");
    ASSERT_TRUE(generation->autoFillBackground());
    clickStyle(*form->SetForm, 4);
    for (const QLabel *label : {generation, form->IteraciosLabel}) {
        EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString();
        EXPECT_EQ(label->indent(), -1);
    }
    const std::unique_ptr<TMainForm> dark = startWith("[MainForm]\r\nStyle=4\r\n");
    EXPECT_EQ(form->StringGrid1->palette().color(QPalette::Base), dark->StringGrid1->palette().color(QPalette::Base));
    EXPECT_EQ(form->StringGrid1->palette().color(QPalette::Mid), dark->StringGrid1->palette().color(QPalette::Mid));
}

// The list marks the style in use; with none in use it has no current row,
// even once it has the focus, until the user picks one.
TEST_F(StyleSwitchTest, StyleListShowsNoRowWithoutAStyle)
{
    struct Case {
        const char *settings; // nullptr: no settings file
        int currentRow;
    };
    const Case cases[] = {
        {nullptr, -1},
        {"[MainForm]\r\nStyle=9\r\n", -1},
        {"[MainForm]\r\nStyle=-1\r\n", -1},
        {"[MainForm]\r\nStyle=8\r\n", 8},
        {"[MainForm]\r\nStyle=4\r\n", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        QDir(settingsFolder()).removeRecursively();
        if (c.settings)
            writeSettingsFile(c.settings);
        form = createApplicationWindows();
        form->Timer1->stop();
        form->show();
        form->SetActionExecute();
        processPendingEvents();
        QListWidget *list = form->SetForm->ListBox1;
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->currentRow(), c.currentRow);
        EXPECT_EQ(list->selectedItems().size(), c.currentRow < 0 ? 0 : 1);
        form.reset();
        processPendingEvents();
    }

    // From no row, the first arrow press picks the first style.
    QDir(settingsFolder()).removeRecursively();
    form = createApplicationWindows();
    form->Timer1->stop();
    form->show();
    form->SetActionExecute();
    processPendingEvents();
    QTest::keyClick(form->SetForm->ListBox1, Qt::Key_Down);
    EXPECT_EQ(form->SetForm->ListBox1->currentRow(), 0);
    EXPECT_EQ(form->styleBook(), 0);
    EXPECT_EQ(form->styleSheet(), styleSheetOf(0));
}

} // namespace
