// The settings dialog: styles chosen with the mouse and the keys, colour
// picks for the swatches and the text colour, the defaults, the rule picked
// or typed, and how the stored style and colours come back at start-up.
#include "view/BoardGrid.h"
#include "MainWindowTest.h"
#include "RuleTexts.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TSetForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace vetrolia;

namespace {

class SettingsDialogTest : public MainWindowTest {
protected:
    TMainForm &start()
    {
        MainWindowTest::start();
        form->Timer1->stop();
        dialog = form->SetForm;
        return *form;
    }
    void restart()
    {
        closeAndDestroy();
        start();
    }
    // Shows the dialog the way the command does, so its lists are laid out.
    void open()
    {
        form->SetActionExecute();
        processPendingEvents();
    }
    static void click(QAbstractItemView *view, const QModelIndex &index)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    void clickStyle(int row) { click(dialog->ListBox1, dialog->ListBox1->model()->index(row, 0)); }
    void clickSwatch(int row) { click(dialog->StringGrid1, dialog->StringGrid1->model()->index(row, 0)); }
    void clickSample() { click(dialog->StringGrid2, dialog->StringGrid2->model()->index(0, 0)); }
    // Clicks the named colour and returns its ARGB value.
    std::uint32_t pickColour(const QString &name)
    {
        const QList<QListWidgetItem *> found = dialog->ColorListBox1->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        if (found.isEmpty())
            return 0;
        click(dialog->ColorListBox1, dialog->ColorListBox1->indexFromItem(found.first()));
        return QColor::fromString(name).rgba();
    }
    static void release(QWidget *target, int key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(target, &event);
    }
    // A key typed as the keyboard types it: pressed in the widget with the
    // focus and released in the one that has it then (Tab moves it between).
    static void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(QApplication::focusWidget(), key, modifiers);
        QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
    }
    // The widget with the focus, and its current row when it has rows.
    static QString focusStop()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("none");
        if (const auto *view = qobject_cast<QAbstractItemView *>(focus))
            return focus->objectName() + ' ' + QString::number(view->currentIndex().row());
        return focus->objectName();
    }

    TSetForm *dialog = nullptr;
};

TEST_F(SettingsDialogTest, FirstStartShowsTheDesignedDialogWithDefaults)
{
    TMainForm &f = start();
    TSetForm &d = *dialog;
    EXPECT_EQ(d.windowTitle(), "Beállítások");
    EXPECT_EQ(d.size(), QSize(629, 381));
    EXPECT_EQ(d.Label1->text(), "Beállítások");
    EXPECT_EQ(d.Label1->font().pointSize(), 22);
    QStringList texts;
    for (int i = 0; i < d.ListBox1->count(); ++i)
        texts << d.ListBox1->item(i)->text();
    EXPECT_EQ(texts, QStringList({"Air", "Amatkits", "Aqua Graphite ", "Blend", "Dark", "GoldenGraphite", "Light",
                                  "RubiGraphite", "None"}));
    EXPECT_GT(d.ColorListBox1->count(), 100);
    EXPECT_EQ(d.StringGrid1->rowCount(), 6);
    EXPECT_EQ(d.StringGrid2->item(0, 0)->text(), "10 ♔♕☻ ☻");
    EXPECT_EQ(d.CloseButton->text(), "Bezár");
    EXPECT_EQ(d.DefaultColorsButton->text(), "Alapértelmezések");
    EXPECT_EQ(d.CloseButton->geometry(), QRect(629 / 2 - 120 - 10, 13, 120, 25));
    EXPECT_EQ(d.DefaultColorsButton->geometry(), QRect(629 / 2 + 10, 13, 120, 25));

    // No settings file: no style at all, default colours, the sample in aqua.
    EXPECT_TRUE(f.styleSheet().isEmpty());
    EXPECT_TRUE(d.styleSheet().isEmpty());
    EXPECT_EQ(f.Stylebookszama, 0);
    EXPECT_EQ(d.LColor, TSetForm::DefaultColours);
    EXPECT_EQ(d.sampleTextColor(), 0xFF00FFFFu);
    EXPECT_EQ(d.StringGrid2->item(0, 0)->foreground().color(), QColor(0x00, 0xFF, 0xFF));
    EXPECT_FALSE(d.isModal());
}

TEST_F(SettingsDialogTest, SwatchesShowTheDialogColours)
{
    start();
    open();
    dialog->LColor[2] = 0xFF123456;
    const QImage image = dialog->StringGrid1->viewport()->grab().toImage();
    for (int row = 0; row < 6; ++row) {
        const QPoint centre = dialog->StringGrid1->visualRect(dialog->StringGrid1->model()->index(row, 0)).center();
        EXPECT_EQ(image.pixelColor(centre).rgba(), dialog->LColor[row]) << row;
    }
}

// Every style book but "NONE" is a sheet of its own that Qt can parse.
TEST_F(SettingsDialogTest, EveryStyleSheetLoadsAndParses)
{
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { messages << m; });
    TMainForm &f = start();
    QSet<QString> sheets;
    for (int number = 0; number < 8; ++number) {
        const QString sheet = styleSheetOf(number);
        EXPECT_GT(sheet.size(), 500) << StyleBooks[number].styleName;
        sheets.insert(sheet);
        f.chooseStyleBook(number);
        f.grab();
        dialog->grab();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(sheets.size(), 8) << "each style looks different";
    EXPECT_TRUE(styleSheetOf(8).isEmpty());
    EXPECT_TRUE(styleSheetOf(9).isEmpty());
    EXPECT_TRUE(styleSheetOf(-1).isEmpty());
    for (const QString &m : messages)
        EXPECT_FALSE(m.contains("parse", Qt::CaseInsensitive)) << m.toStdString();
}

TEST_F(SettingsDialogTest, ClickingAStyleGivesItToBothWindows)
{
    TMainForm &f = start();
    open();
    clickStyle(4);
    EXPECT_EQ(f.styleSheet(), styleSheetOf(4));
    EXPECT_FALSE(f.styleSheet().isEmpty());
    EXPECT_EQ(dialog->styleSheet(), styleSheetOf(4));
    EXPECT_EQ(dialog->Label1->text(), "Dark");
    EXPECT_EQ(f.Stylebookszama, 4);
    const QColor plainLines = f.StringGrid1->palette().color(QPalette::Mid);
    EXPECT_NE(f.StringGrid1->lineColor(), plainLines) << "the style draws its own grid lines";
    clickStyle(4); // the same style again keeps them
    EXPECT_NE(f.StringGrid1->lineColor(), plainLines);

    clickStyle(8); // "None": the plain look, and the number 8 is kept
    EXPECT_TRUE(f.styleSheet().isEmpty());
    EXPECT_TRUE(dialog->styleSheet().isEmpty());
    EXPECT_EQ(f.Stylebookszama, 8);
    EXPECT_EQ(f.styleBook(), 8);
    EXPECT_EQ(dialog->Label1->text(), "None");
    EXPECT_EQ(f.StringGrid1->lineColor(), f.StringGrid1->palette().color(QPalette::Mid));
}

TEST_F(SettingsDialogTest, ArrowReleasesInTheStyleListApplyOtherKeysDoNot)
{
    TMainForm &f = start();
    open();
    QListWidget *list = dialog->ListBox1;
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(f.Stylebookszama, 3);
    EXPECT_EQ(f.styleSheet(), styleSheetOf(3));
    EXPECT_EQ(dialog->Label1->text(), "Blend");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(f.Stylebookszama, 2);
    EXPECT_EQ(dialog->Label1->text(), "Aqua Graphite ");

    QTest::keyClick(list, Qt::Key_End); // moves, but only the arrows apply
    EXPECT_EQ(list->currentRow(), 8);
    EXPECT_EQ(f.Stylebookszama, 2);
    EXPECT_EQ(f.styleSheet(), styleSheetOf(2));

    // A held arrow applies the style it stops on, at the real release.
    list->setCurrentRow(5);
    release(list, Qt::Key_Down, /*autoRepeat=*/true);
    EXPECT_EQ(f.Stylebookszama, 2);
    release(list, Qt::Key_Down);
    EXPECT_EQ(f.Stylebookszama, 5);
}

TEST_F(SettingsDialogTest, PicksGoToTheSwatchRowOrTheTextColour)
{
    TMainForm &f = start();
    open();
    // Before any swatch is clicked, a pick changes colour 0.
    const std::uint32_t navy = pickColour("navy");
    EXPECT_EQ(dialog->LColor[0], navy);
    EXPECT_EQ(f.LColorMainForm[0], navy);
    EXPECT_EQ(dialog->Label1->text(), "navy");

    clickSwatch(3);
    const std::uint32_t gold = pickColour("gold");
    EXPECT_EQ(dialog->SelectedRow, 3);
    EXPECT_EQ(dialog->LColor[3], gold);
    EXPECT_EQ(f.LColorMainForm[3], gold);
    EXPECT_EQ(f.StringGrid1->textColor(), QColor(0x00, 0xFF, 0xFF)) << "swatch picks leave the text colour";

    // After a click on the sample, picks change the text colour...
    clickSample();
    const std::uint32_t orchid = pickColour("orchid");
    const std::uint32_t salmon = pickColour("salmon");
    EXPECT_EQ(dialog->LColor[3], gold);
    EXPECT_EQ(dialog->LColor[6], salmon);
    EXPECT_EQ(f.LColorMainForm[6], salmon);
    EXPECT_EQ(f.StringGrid1->textColor().rgba(), salmon);
    EXPECT_EQ(dialog->sampleTextColor(), salmon);
    EXPECT_NE(orchid, salmon);
    // ...until a swatch row is clicked again.
    clickSwatch(5);
    const std::uint32_t teal = pickColour("teal");
    EXPECT_EQ(f.LColorMainForm[5], teal);
    EXPECT_EQ(f.LColorMainForm[6], salmon);
}

TEST_F(SettingsDialogTest, KeysThatMoveOrChooseInTheColourListPickOthersDoNot)
{
    TMainForm &f = start();
    open();
    QListWidget *colours = dialog->ColorListBox1;
    const auto colourAt = [&](int row) { return static_cast<std::uint32_t>(colours->item(row)->data(Qt::UserRole).toUInt()); };
    clickSwatch(1);
    colours->setFocus();
    colours->setCurrentRow(10);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(f.LColorMainForm[1], colourAt(11));
    EXPECT_EQ(dialog->Label1->text(), colours->item(11)->text());

    // A held arrow picks where it stops, at the real release.
    QTest::keyPress(colours, Qt::Key_Down);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), /*autorep=*/true);
    QCoreApplication::sendEvent(colours, &repeat);
    release(colours, Qt::Key_Down, /*autoRepeat=*/true);
    EXPECT_EQ(f.LColorMainForm[1], colourAt(11));
    release(colours, Qt::Key_Down);
    EXPECT_EQ(colours->currentRow(), 13);
    EXPECT_EQ(f.LColorMainForm[1], colourAt(13));

    // Keys that move nothing pick nothing, even where the current row is not the colour chosen.
    colours->setCurrentRow(40);
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Left, Qt::Key_F5}) {
        typeKey(key);
        EXPECT_EQ(f.LColorMainForm[1], colourAt(13)) << key;
    }
    release(colours, Qt::Key_Tab); // pressed elsewhere: the Tab that brought the focus here
    EXPECT_EQ(f.LColorMainForm[1], colourAt(13));

    // Typing a name's first letter moves to it and picks it; Space and Enter choose the current colour.
    QTest::keyClick(colours, 't');
    EXPECT_TRUE(colours->currentItem()->text().startsWith('t')) << colours->currentItem()->text().toStdString();
    EXPECT_EQ(f.LColorMainForm[1], colourAt(colours->currentRow()));
    int row = 40;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        colours->setCurrentRow(++row, QItemSelectionModel::NoUpdate);
        typeKey(key);
        EXPECT_EQ(f.LColorMainForm[1], colourAt(row)) << key;
        EXPECT_TRUE(colours->item(row)->isSelected()) << "the colour picked shows as chosen";
    }
}

// The keyboard's way through the dialog: styles, the six swatches and the
// sample one stop each, the colours, the language, the buttons, the rule,
// and round again; back the
// same way. Passing through changes nothing, least of all colour 0 when the
// colour list gets the focus.
TEST_F(SettingsDialogTest, TabVisitsEverySwatchAndChangesNothing)
{
    TMainForm &f = start();
    open();
    ASSERT_EQ(QApplication::focusWidget(), dialog->ListBox1);
    const QStringList forward = {"ListBox1 -1",      "StringGrid1 0",  "StringGrid1 1",    "StringGrid1 2",
                                 "StringGrid1 3",    "StringGrid1 4",  "StringGrid1 5",    "StringGrid2 0",
                                 "ColorListBox1 0",  "LanguageComboBox", "CloseButton",    "DefaultColorsButton",
                                 "RuleComboBox",     "ListBox1 -1"};
    QStringList visited{focusStop()};
    for (int i = 1; i < forward.size(); ++i) {
        typeKey(Qt::Key_Tab);
        visited << focusStop();
    }
    EXPECT_EQ(visited, forward);

    QStringList back{focusStop()};
    for (int i = 1; i < forward.size(); ++i) {
        typeKey(Qt::Key_Tab, Qt::ShiftModifier);
        back << focusStop();
    }
    QStringList reversed(forward.rbegin(), forward.rend());
    EXPECT_EQ(back, reversed);

    EXPECT_EQ(dialog->LColor, TSetForm::DefaultColours);
    EXPECT_EQ(f.LColorMainForm, TSetForm::DefaultColours);
    EXPECT_EQ(dialog->Label1->text(), "Beállítások");
    EXPECT_EQ(dialog->SelectedRow, 0);
    EXPECT_FALSE(dialog->SrtingGRidekFontSzinei);
    EXPECT_EQ(f.Stylebookszama, 0);
    EXPECT_TRUE(f.styleSheet().isEmpty());
}

// Space or Enter on a swatch or the sample does what a click on it does;
// the arrows only move the focus between swatches.
TEST_F(SettingsDialogTest, SpaceOrEnterChoosesTheFocusedSwatchOrTheSample)
{
    TMainForm &f = start();
    open();
    QTableWidget *swatches = dialog->StringGrid1;
    typeKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), swatches);
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(swatches->currentRow(), 2);
    EXPECT_EQ(dialog->SelectedRow, 0) << "moving the focus chooses nothing";
    typeKey(Qt::Key_Space);
    EXPECT_EQ(dialog->SelectedRow, 2);
    typeKey(Qt::Key_Tab);
    typeKey(Qt::Key_Tab);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(dialog->SelectedRow, 4);

    typeKey(Qt::Key_Tab);
    typeKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->StringGrid2);
    typeKey(Qt::Key_Space);
    EXPECT_TRUE(dialog->SrtingGRidekFontSzinei);
    typeKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->ColorListBox1);
    typeKey(Qt::Key_Down);
    const auto picked = static_cast<std::uint32_t>(dialog->ColorListBox1->currentItem()->data(Qt::UserRole).toUInt());
    EXPECT_EQ(f.LColorMainForm[6], picked);
    EXPECT_EQ(f.StringGrid1->textColor().rgba(), picked);
    EXPECT_EQ(f.LColorMainForm[4], TSetForm::DefaultColours[4]);

    typeKey(Qt::Key_Tab, Qt::ShiftModifier);
    typeKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), swatches);
    EXPECT_EQ(swatches->currentRow(), 5) << "Shift+Tab comes back in at the last swatch";
    typeKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->SelectedRow, 5);
    EXPECT_FALSE(dialog->SrtingGRidekFontSzinei);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The row the keys act on carries a frame that shows, in the plain look and
// in every style: on the style list's current item, on a colour, on a
// swatch of any default colour and on the sample.
TEST_F(SettingsDialogTest, TheFocusedRowIsFramedInEveryStyle)
{
    start();
    open();
    // The pixels of the row that change as its view takes the focus and
    // stand out 3:1 from what was there: at least half the row's outline.
    const auto expectFramed = [&](QAbstractItemView *view, int row) {
        const QRect area = view->visualRect(view->model()->index(row, 0));
        dialog->CloseButton->setFocus();
        const QImage before = view->viewport()->grab().toImage();
        view->setFocus();
        const QImage after = view->viewport()->grab().toImage();
        ASSERT_EQ(view->currentIndex().row(), row);
        int standingOut = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3)
                    ++standingOut;
        EXPECT_GE(standingOut, area.width() + area.height()) << view->objectName().toStdString() << " row " << row;
    };
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number) {
        SCOPED_TRACE(StyleBooks[number].styleName);
        dialog->setStyleBook(number);
        processPendingEvents();
        expectFramed(dialog->ListBox1, number);
        dialog->ColorListBox1->setCurrentRow(7, QItemSelectionModel::NoUpdate);
        expectFramed(dialog->ColorListBox1, 7);
        dialog->ColorListBox1->setCurrentRow(9);
        expectFramed(dialog->ColorListBox1, 9);
        for (int swatch = 0; swatch < 6; ++swatch) {
            dialog->StringGrid1->setCurrentCell(swatch, 0);
            expectFramed(dialog->StringGrid1, swatch);
        }
        expectFramed(dialog->StringGrid2, 0);
    }
}

TEST_F(SettingsDialogTest, DefaultsButtonRestoresAllSevenColours)
{
    TMainForm &f = start();
    open();
    clickSwatch(2);
    pickColour("black");
    clickSample();
    pickColour("white");
    ASSERT_EQ(f.StringGrid1->textColor(), QColor(Qt::white));

    QTest::mouseClick(dialog->DefaultColorsButton, Qt::LeftButton);
    EXPECT_EQ(dialog->LColor, TSetForm::DefaultColours);
    EXPECT_EQ(f.LColorMainForm, TSetForm::DefaultColours);
    EXPECT_EQ(f.StringGrid1->textColor(), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(dialog->sampleTextColor(), 0xFF00FFFFu);
}

TEST_F(SettingsDialogTest, EscapeHidesAndTheNextShowingKeepsTheChoices)
{
    start();
    open();
    EXPECT_EQ(QApplication::focusWidget(), dialog->ListBox1) << "activation puts the focus on the styles";
    clickSwatch(4);
    pickColour("plum");
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->ListBox1, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    form->show();
    form->activateWindow();
    processPendingEvents();
    QTest::keyClick(form->StringGrid1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->SelectedRow, 4);
    EXPECT_EQ(dialog->Label1->text(), "plum");
    QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SettingsDialogTest, ChoicesComeBackAfterARestart)
{
    TMainForm &f = start();
    open();
    clickStyle(6);
    clickSwatch(2);
    const std::uint32_t olive = pickColour("olive");
    clickSample();
    const std::uint32_t orange = pickColour("orange");
    ASSERT_EQ(f.Stylebookszama, 6);

    restart();
    EXPECT_EQ(form->Stylebookszama, 6);
    EXPECT_EQ(form->styleSheet(), styleSheetOf(6));
    EXPECT_EQ(dialog->styleSheet(), styleSheetOf(6));
    EXPECT_EQ(form->LColorMainForm[2], olive);
    EXPECT_EQ(dialog->LColor[2], olive);
    EXPECT_EQ(form->StringGrid1->textColor().rgba(), orange);
    EXPECT_EQ(dialog->sampleTextColor(), orange);
}

struct StoredStyle {
    const char *line; // the "Style" line of the settings file, or none
    int applied;      // the style the windows wear, or NoStyleBook
    int written;      // the number the next exit writes
};

TEST_F(SettingsDialogTest, StoredStyleIsAppliedAtStartUp)
{
    const StoredStyle cases[] = {
        {"Style=4\r\n", 4, 4},
        {"Style=8\r\n", 8, 8},
        {"Style=9\r\n", NoStyleBook, 0},
        {"Style=-1\r\n", NoStyleBook, 0},
        {"", 0, 0}, // no key: the current value, style 0 "Air"
    };
    for (const StoredStyle &c : cases) {
        SCOPED_TRACE(c.line);
        writeSettingsFile(QByteArray("[MainForm]\r\n") + c.line);
        start();
        EXPECT_EQ(form->styleBook(), c.applied);
        EXPECT_EQ(form->styleSheet(), styleSheetOf(c.applied));
        EXPECT_EQ(dialog->styleSheet(), styleSheetOf(c.applied));
        EXPECT_EQ(form->Stylebookszama, c.written);
        closeAndDestroy();
        EXPECT_TRUE(readSettingsFile().contains(QByteArray("Style=") + QByteArray::number(c.written) + "\r\n"));
    }
}

// --- The rule ------------------------------------------------------------------

LifeRule ruleOf(const char *text)
{
    const RuleRead read = parseRule(text);
    EXPECT_TRUE(read.rule) << text;
    return read.rule.value_or(ConwaysLife);
}

class RuleChoiceTest : public SettingsDialogTest {
protected:
    QComboBox *combo() const { return dialog->RuleComboBox; }
    // Replaces the field's text key by key, as the user types it.
    void type(const QString &text)
    {
        combo()->lineEdit()->selectAll();
        QTest::keyClick(combo(), Qt::Key_Delete);
        QTest::keyClicks(combo(), text);
    }
    // Pixels of the field in the mark's red.
    int redPixels() const
    {
        const QImage image = combo()->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += std::abs(c.red() - 0xe0) < 24 && std::abs(c.green() - 0x24) < 24 && std::abs(c.blue() - 0x24) < 24;
            }
        return red;
    }
    static QString hint() { return QStringLiteral("Válassz a listából, vagy írj be egy szabályt, például B36/S23"); }
};

TEST_F(RuleChoiceTest, PickingANamedRuleAppliesItAndTheStatusBarShowsIt)
{
    TMainForm &f = start();
    open();
    ASSERT_EQ(combo()->count(), static_cast<int>(namedRules().size()));
    EXPECT_EQ(combo()->itemText(0), "B3/S23 (Conway)");
    EXPECT_EQ(combo()->itemText(1), "B36/S23 (HighLife)");
    EXPECT_EQ(combo()->currentText(), "B3/S23") << "the field shows the rule, the list its name";
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_TRUE(f.ruleLabel->isHidden());

    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    EXPECT_EQ(f.lifeRule, ruleOf("B36/S23"));
    EXPECT_EQ(f.ruleLabel->text(), "Szabály: B36/S23");
    EXPECT_FALSE(f.ruleLabel->isHidden());
    EXPECT_EQ(combo()->currentText(), "B36/S23");
    EXPECT_EQ(combo()->currentIndex(), 1);

    QTest::keyClick(combo(), Qt::Key_Down);
    EXPECT_EQ(f.lifeRule, namedRules()[2].rule);
    QTest::keyClick(combo(), Qt::Key_Up);
    QTest::keyClick(combo(), Qt::Key_Up);
    EXPECT_EQ(f.lifeRule, ConwaysLife);
    EXPECT_TRUE(f.ruleLabel->isHidden());
}

struct TypedRule {
    const char *text;
    const char *applied; // the rule in use afterwards
    const char *toolTip; // empty: the field is not marked
};

// Typed rules apply as they become valid; a refused one leaves the rule
// before it in use and marks the field with the reason.
TEST_F(RuleChoiceTest, TypedRulesApplyAndRefusedOnesAreMarked)
{
    const char *malformed = "Nem szabály: B…/S… alakban add meg, például B36/S23";
    const char *birthOnNone = "Nem használható szabály: élő szomszéd nélkül is életre keltené a sejteket, "
                              "így a tábla üres környezetét is élő sejtekkel töltené meg";
    const TypedRule cases[] = {
        {"b36/s23", "B36/S23", ""},
        {"9/S23", "B36/S23", malformed},
        {"23/3", "B3/S23", ""}, // a named rule typed applies as well
        // "B" alone is a rule (nothing survives, nothing is born): it applies
        // on the way, and stays in use once "B0" is refused.
        {"B0/S3", "B/S", birthOnNone},
        {"23/36", "B36/S23", ""},
        {"Conway", "B36/S23", malformed},
        {"  B2/S  ", "B2/S", ""},
    };
    TMainForm &f = start();
    open();
    combo()->setFocus();
    const int unmarked = redPixels();
    for (const TypedRule &c : cases) {
        SCOPED_TRACE(c.text);
        type(QString::fromUtf8(c.text));
        EXPECT_EQ(combo()->currentText(), QString::fromUtf8(c.text)) << "the field keeps what was typed";
        EXPECT_EQ(f.lifeRule, ruleOf(c.applied));
        EXPECT_EQ(f.ruleLabel->text(), QStringLiteral("Szabály: %1").arg(c.applied));
        const bool refused = *c.toolTip;
        EXPECT_EQ(combo()->toolTip(), refused ? QString::fromUtf8(c.toolTip) : hint());
        if (refused)
            EXPECT_GT(redPixels(), unmarked + 2 * combo()->width());
        else
            EXPECT_EQ(redPixels(), unmarked);
    }
}

TEST_F(RuleChoiceTest, EnterAppliesTheFieldAsTypingDoes)
{
    TMainForm &f = start();
    open();
    combo()->setFocus();
    combo()->lineEdit()->setText("B3678/S34678"); // not typed: nothing applied yet
    EXPECT_EQ(f.lifeRule, ConwaysLife);
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_EQ(f.lifeRule, ruleOf("B3678/S34678"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(combo()->count(), static_cast<int>(namedRules().size())) << "nothing is added to the list";

    combo()->lineEdit()->setText("B3/S9");
    QTest::keyClick(combo(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.lifeRule, ruleOf("B3678/S34678"));
    EXPECT_EQ(combo()->toolTip(), "Nem szabály: B…/S… alakban add meg, például B36/S23");

    // A named entry as the list shows it is that entry's rule, not a refusal.
    combo()->lineEdit()->setText("B36/S23 (HighLife)");
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_EQ(f.lifeRule, ruleOf("B36/S23"));
    EXPECT_NE(combo()->toolTip(), "Nem szabály: B…/S… alakban add meg, például B36/S23");
}

// The field takes what a pattern file's header takes, and marks a refusal
// with the reason the tool gives for it.
TEST_F(RuleChoiceTest, TheFieldFollowsTheSharedTable)
{
    TMainForm &f = start();
    open();
    combo()->setFocus();
    for (const RuleTextCase &c : RuleTexts) {
        SCOPED_TRACE(c.text);
        const LifeRule before = f.lifeRule;
        combo()->lineEdit()->setText(QString::fromUtf8(c.text));
        QTest::keyClick(combo(), Qt::Key_Return);
        if (c.canonical) {
            EXPECT_EQ(ruleText(f.lifeRule), c.canonical);
            EXPECT_EQ(combo()->toolTip(), hint());
        } else {
            EXPECT_EQ(f.lifeRule, before);
            EXPECT_TRUE(combo()->toolTip().startsWith(c.refusal == RuleRefusal::BirthOnNoNeighbour
                                                          ? QStringLiteral("Nem használható szabály")
                                                          : QStringLiteral("Nem szabály")))
                << combo()->toolTip().toStdString();
        }
    }
}

// The mark shows over every style, and goes once the field holds a rule.
TEST_F(RuleChoiceTest, TheRefusalIsMarkedInEveryStyle)
{
    start();
    open();
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number) {
        SCOPED_TRACE(StyleBooks[number].styleName);
        dialog->setStyleBook(number);
        processPendingEvents();
        type("B3/S23");
        const int unmarked = redPixels();
        type("B3/S239");
        EXPECT_GT(redPixels(), unmarked + 2 * combo()->width());
        type("B3/S23");
        EXPECT_EQ(redPixels(), unmarked);
    }
}

// The field shows the rule in use whenever the dialog comes up, whatever
// was left in it, named or not.
TEST_F(RuleChoiceTest, ShowingTheDialogShowsTheRuleInUse)
{
    TMainForm &f = start();
    open();
    combo()->setFocus();
    type("B0");
    QTest::keyClick(combo(), Qt::Key_Escape);
    ASSERT_FALSE(dialog->isVisible());

    f.setRule(ruleOf("B36/S23"));
    open();
    EXPECT_EQ(combo()->currentText(), "B36/S23");
    EXPECT_EQ(combo()->currentIndex(), 1);
    EXPECT_EQ(combo()->toolTip(), hint());
    dialog->hide();

    f.setRule(ruleOf("B2/S34"));
    open();
    EXPECT_EQ(combo()->currentText(), "B2/S34");
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_EQ(f.lifeRule, ruleOf("B2/S34"));
}

// The label and the field stand right of the buttons, in line with them and
// whole, under every style's fonts.
// Every named rule, chosen, reads whole in the field, in every style and in
// both languages (the label beside it takes another width in English).
TEST_F(RuleChoiceTest, EveryChosenRuleReadsWhole)
{
    TMainForm &f = start();
    open();
    for (const Language language : {Language::Hungarian, Language::English}) {
        f.chooseLanguage(language);
        for (int number = -1; number < static_cast<int>(StyleBooks.size()); ++number) {
            SCOPED_TRACE(number);
            if (number >= 0)
                dialog->setStyleBook(number);
            for (int index = 0; index < combo()->count(); ++index) {
                combo()->setCurrentIndex(index);
                emit combo()->activated(index);
                processPendingEvents();
                QLineEdit &field = *combo()->lineEdit();
                const QString shown = field.text();
                EXPECT_EQ(shown.toStdString(), ruleText(namedRules()[index].rule));
                const QMargins margins = field.textMargins();
                // QLineEdit draws its text two pixels in from its frame on either side.
                const int room = field.width() - margins.left() - margins.right() - 4;
                EXPECT_LE(field.fontMetrics().horizontalAdvance(shown), room)
                    << shown.toStdString() << (language == Language::English ? " in English" : "");
            }
        }
    }
    f.chooseLanguage(Language::Hungarian);
}

TEST_F(RuleChoiceTest, TheRuleChoiceSitsBesideTheButtons)
{
    start();
    open();
    for (int number = -1; number < static_cast<int>(StyleBooks.size()); ++number) {
        SCOPED_TRACE(number);
        if (number >= 0)
            dialog->setStyleBook(number);
        processPendingEvents();
        const auto inDialog = [&](QWidget *w) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); };
        const QRect panel = inDialog(dialog->AlsoPanel);
        const QRect button = inDialog(dialog->DefaultColorsButton);
        const QRect label = inDialog(dialog->RuleLabel);
        const QRect field = inDialog(combo());
        EXPECT_EQ(panel, QRect(0, 381 - 50, 629, 50));
        EXPECT_EQ(inDialog(dialog->CloseButton), QRect(629 / 2 - 120 - 10, 381 - 50 + 13, 120, 25));
        EXPECT_EQ(button, QRect(629 / 2 + 10, 381 - 50 + 13, 120, 25));
        EXPECT_GT(label.left(), button.right());
        EXPECT_GT(field.left(), button.right());
        EXPECT_LE(label.bottom(), field.top()) << "the caption stands above the field";
        EXPECT_TRUE(panel.contains(label) && panel.contains(field));
        EXPECT_EQ(field.top(), button.top());
        EXPECT_EQ(field.height(), 25);
        EXPECT_GE(label.width(), dialog->RuleLabel->sizeHint().width()) << "the label's text is whole";
        EXPECT_GE(label.height(), dialog->RuleLabel->fontMetrics().height()) << "the label's text is whole";
        EXPECT_GE(field.width(), 160);
    }
}

} // namespace
