// The toolbar in a narrow window: the controls keep their designed places on
// a strip that scrolls sideways, the counter stays in view at the right end
// or, where the strip does not fit beside it, in the status bar, the scroll
// bar lies below the controls within the toolbar's height, and none of it
// takes the board's focus.
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "MainWindowTest.h"
#include "dialogs/StyleBooks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <utility>
#include <vector>

using namespace vetrolia;

namespace {

constexpr int MinimumWindowWidth = 969;

// The designed places of the toolbar's controls, in the group box.
const std::vector<std::pair<const char *, QRect>> &designedPlaces()
{
    static const std::vector<std::pair<const char *, QRect>> places = {
        {"Label1", {2, 16, 71, 17}},           {"ColCountSpinBox", {77, 12, 70, 22}},
        {"Label2", {165, 16, 71, 17}},         {"RowCountSpinBox", {230, 12, 70, 22}},
        {"Label3", {320, 16, 60, 17}},         {"ColWidthSpinBox", {376, 12, 70, 22}},
        {"Label4", {470, 16, 60, 17}},         {"RowHeightSpinBox", {530, 12, 70, 22}},
        {"Label5", {620, 16, 53, 17}},         {"Timer1SpinBox", {670, 12, 60, 22}},
        {"StartSpeedButton", {750, 12, 40, 22}}, {"ColorsSpeedButton", {790, 12, 40, 22}},
        {"BinSpeedButton", {830, 12, 40, 22}},   {"ChessSpeedButton", {870, 12, 40, 22}},
        {"SmileSpeedButton", {910, 12, 40, 22}}, {"SpeedButton1", {950, 12, 40, 22}},
        {"LoadSpeedButton", {990, 12, 40, 22}},  {"ReloadSpeedButton", {1030, 12, 40, 22}},
        {"ClearSpeedButton", {1070, 12, 40, 22}}, {"EnabledSpeedButton", {1110, 12, 40, 22}},
        {"InverseCheckBox", {1150, 14, 107, 19}}, {"Label6", {1268, 16, 70, 17}},
        {"IteraciosLabel", {1330, 16, 100, 17}},
    };
    return places;
}

class ToolBarStripTest : public MainWindowTest {
protected:
    // Starts on the given settings file (none: a first start) and shows the window.
    TMainForm &startShown(const char *settings)
    {
        if (settings)
            writeSettingsFile(settings);
        start();
        form->Timer1->stop();
        form->show();
        processPendingEvents();
        return *form;
    }
    void resizeTo(int width)
    {
        form->resize(width, 800);
        processPendingEvents();
    }
    QScrollArea &scroller() const { return *form->GroupBox1->findChild<QScrollArea *>(); }
    QWidget *control(const char *name) const { return form->GroupBox1->findChild<QWidget *>(name); }
    static bool isCounter(const QString &name) { return name == "Label6" || name == "IteraciosLabel"; }
    QRect placeInGroupBox(const QWidget *w) const { return {w->mapTo(form->GroupBox1, QPoint()), w->size()}; }
    // The counter shown whole at the status bar's right end.
    void expectCounterInTheStatusBar() const
    {
        ASSERT_TRUE(form->toolBar().counterInStatusBar());
        const QWidget *bar = form->statusBar();
        for (const char *name : {"Label6", "IteraciosLabel"}) {
            const QWidget *label = bar->findChild<QWidget *>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(label->isVisible()) << name;
            const QRect place(label->mapTo(bar, QPoint()), label->size());
            EXPECT_TRUE(bar->rect().contains(place)) << name;
            EXPECT_GE(label->width(), label->sizeHint().width()) << name << " whole";
        }
    }
    // The strip's bar shown, in the toolbar's height and below every control.
    void expectBarBelowTheControls() const
    {
        const QScrollBar &bar = *scroller().horizontalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        EXPECT_EQ(form->ToolBar1->height(), 40);
        const QRect barPlace = placeInGroupBox(&bar);
        EXPECT_TRUE(form->GroupBox1->rect().contains(barPlace));
        EXPECT_GT(barPlace.height(), 0);
        for (const auto &[name, place] : designedPlaces())
            EXPECT_LE(place.bottom(), scroller().viewport()->height() - 1) << name;
        EXPECT_GE(barPlace.top(), scroller().viewport()->height());
    }
};

// (A window started from a settings file is kept within its screen, which
// offscreen is too narrow for the whole toolbar; a first start's is not.)
TEST_F(ToolBarStripTest, AWideWindowShowsEveryControlAtItsDesignedPlace)
{
    TMainForm &f = startShown(nullptr);
    resizeTo(MinimumWindowWidth);
    ASSERT_TRUE(scroller().horizontalScrollBar()->isVisible());
    resizeTo(1600);
    ASSERT_GE(f.GroupBox1->width(), 1430);
    EXPECT_EQ(f.ToolBar1->height(), 40);
    EXPECT_FALSE(scroller().horizontalScrollBar()->isVisible());
    for (const auto &[name, place] : designedPlaces()) {
        ASSERT_NE(control(name), nullptr) << name;
        EXPECT_EQ(placeInGroupBox(control(name)), place) << name;
        EXPECT_TRUE(control(name)->isVisible()) << name;
    }
}

class ToolBarStripInEachStyle : public ToolBarStripTest, public ::testing::WithParamInterface<int> {};

// At the narrowest window every control can be scrolled into view, whole and
// uncovered, on a strip as wide as the toolbar, while the counter shows in
// the status bar.
TEST_P(ToolBarStripInEachStyle, EveryControlCanBeReachedAtTheMinimumWidth)
{
    TMainForm &f = startShown(("[MainForm]\r\nStyle=" + QByteArray::number(GetParam()) + "\r\n").constData());
    ASSERT_EQ(f.styleSheet(), styleSheetOf(GetParam()));
    resizeTo(MinimumWindowWidth);
    ASSERT_LE(f.width(), MinimumWindowWidth);
    ASSERT_LT(f.GroupBox1->width(), 1430) << "the toolbar does not fit";

    QScrollArea &strip = scroller();
    const QScrollBar &bar = *strip.horizontalScrollBar();
    expectBarBelowTheControls();
    expectCounterInTheStatusBar();
    EXPECT_EQ(strip.geometry(), QRect(0, 0, f.GroupBox1->width(), ToolBarStrip::Height));

    for (const auto &[name, place] : designedPlaces()) {
        if (isCounter(name))
            continue;
        QWidget *w = strip.widget()->findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name;
        strip.ensureWidgetVisible(w, 0, 0);
        const QRect seen(w->mapTo(strip.viewport(), QPoint()), w->size());
        EXPECT_TRUE(strip.viewport()->rect().contains(seen)) << name << " at scroll " << bar.value();
        EXPECT_EQ(placeInGroupBox(w).translated(bar.value(), 0), place) << name << " keeps its place on the strip";
    }
}

// Every style book, and no style at all.
INSTANTIATE_TEST_SUITE_P(StyleBooks, ToolBarStripInEachStyle,
                         ::testing::Range(0, static_cast<int>(StyleBooks.size()) + 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return isStyleBook(info.param) ? std::string(StyleBooks[info.param].styleName)
                                                            : std::string("NoStyle");
                         });

// From the narrowest window up, the counter never lies over what is seen of
// a control (a caption ends before its box does), and a strip that does not
// scroll shows every control whole: a maximised window on a 1366-pixel
// screen shows the whole toolbar, and a 1280-pixel one the whole strip, with
// the counter in the status bar. The strip scrolls only where the toolbar is
// narrower than the strip's controls as they are seen.
TEST_P(ToolBarStripInEachStyle, TheCounterCoversNoControlAtAnyWidth)
{
    TMainForm &f = startShown(("[MainForm]\r\nStyle=" + QByteArray::number(GetParam()) + "\r\n").constData());
    QScrollArea &strip = scroller();
    const auto seen = [&](const QWidget *w) {
        const QRect whole = placeInGroupBox(w);
        return QRect(whole.topLeft(), QSize(std::min(w->width(), w->sizeHint().width()), w->height()));
    };
    const auto stripControl = [&](const char *name) { return strip.widget()->findChild<QWidget *>(name); };
    for (int width = MinimumWindowWidth; width <= 1440; width += 7) {
        SCOPED_TRACE(width);
        resizeTo(width);
        const QRect viewport = placeInGroupBox(strip.viewport());
        const bool scrolls = strip.horizontalScrollBar()->isVisible();
        const bool inStatusBar = f.toolBar().counterInStatusBar();
        const QRect counter = inStatusBar ? QRect()
                                          : placeInGroupBox(control("Label6")) | placeInGroupBox(control("IteraciosLabel"));
        int seenEnd = 0;
        for (const auto &[name, place] : designedPlaces()) {
            if (isCounter(name))
                continue;
            const QRect shown = seen(stripControl(name)) & viewport;
            seenEnd = std::max(seenEnd, place.left() + seen(stripControl(name)).width());
            EXPECT_FALSE(shown.intersects(counter)) << name;
            if (!scrolls) {
                EXPECT_EQ(shown, seen(stripControl(name))) << name << " whole";
            }
        }
        if (inStatusBar)
            expectCounterInTheStatusBar();
        else
            EXPECT_TRUE(control("IteraciosLabel")->isVisible());
        EXPECT_EQ(scrolls, f.GroupBox1->width() < seenEnd) << "the strip scrolls only when it must";
        if (width == 1366) {
            EXPECT_FALSE(scrolls) << "the whole toolbar at 1366";
            EXPECT_FALSE(inStatusBar) << "the counter on the toolbar at 1366";
        }
    }
}

// A window that starts narrow lays its toolbar out while it is being shown:
// too narrow for the counter beside the strip (the offscreen screen keeps it
// at 1300 pixels), it shows the whole strip and the counter in the status bar.
TEST_F(ToolBarStripTest, AWindowStartedNarrowLaysItsToolbarOutAsItShows)
{
    for (const char *style : {"4", "8"}) {
        SCOPED_TRACE(style);
        const QByteArray settings = QByteArray("[MainForm]\r\nWidth=1000\r\nHeight=800\r\nStyle=") + style + "\r\n";
        TMainForm &f = startShown(settings.constData());
        ASSERT_LT(f.GroupBox1->width(), 1430);
        expectCounterInTheStatusBar();
        EXPECT_FALSE(scroller().horizontalScrollBar()->isVisible()) << "the whole strip shows";
        EXPECT_EQ(scroller().width(), f.GroupBox1->width());
        form.reset();
        processPendingEvents();
    }
}

TEST_F(ToolBarStripTest, ScrollingTheToolbarLeavesTheFocusOnTheBoard)
{
    TMainForm &f = startShown(nullptr);
    resizeTo(MinimumWindowWidth);
    f.activateWindow();
    f.StringGrid1->setFocus();
    processPendingEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.StringGrid1);
    QScrollBar &bar = *scroller().horizontalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    // A bar takes no press while another button is down; earlier tests may
    // have left some down.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseRelease(&bar, button, {}, QPoint(1, 1));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 30, bar.height() / 2));
    EXPECT_GT(bar.value(), 0);
    QTest::mouseClick(scroller().viewport(), Qt::LeftButton, {}, QPoint(740, 5)); // between two controls
    EXPECT_EQ(QApplication::focusWidget(), f.StringGrid1);
}

} // namespace
