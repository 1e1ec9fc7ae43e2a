// The about box (name, version, settings path, licence tab), the help
// command with its shipped page, its web address and its failures, and the
// help page and the manual page describing every command.
#include "MainWindowTest.h"
#include "app/CommandTable.h"
#include "view/BoardGrid.h"
#include "SettingsFolder.h"
#include "dialogs/TAbout.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace vetrolia;

namespace {

class AboutHelpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
    }
    // Shortcuts reach a shown, active window.
    void showWindow()
    {
        form->show();
        form->activateWindow();
        processPendingEvents();
    }
};

TEST_F(AboutHelpTest, AboutBoxShowsNameVersionAndLicence)
{
    TAbout &about = *form->About;
    EXPECT_EQ(about.windowTitle(), "Infó");
    EXPECT_EQ(about.size(), QSize(350, 291));
    EXPECT_EQ(about.Label5->text(), "Vetrolia  1.0.0.2  2022-12-14");
    EXPECT_EQ(about.TabControl1->count(), 2);
    EXPECT_EQ(about.TabControl1->tabText(0), "Névjegy");
    EXPECT_EQ(about.TabControl1->tabText(1), "Eula");
    EXPECT_EQ(about.Image1->size(), QSize(48, 48));
    EXPECT_FALSE(about.Image1->pixmap().isNull());
    EXPECT_TRUE(about.Memo1->isReadOnly());
    EXPECT_TRUE(about.Memo1->toPlainText().contains("Vetrolia"));
    EXPECT_GT(about.Memo1->toPlainText().size(), 1000);
    EXPECT_FALSE(about.isModal());
}

// On a first start the path is shown before any settings file exists.
TEST_F(AboutHelpTest, ActivationShowsWhereTheSettingsFileWillBe)
{
    ASSERT_FALSE(QFile::exists(settingsFile()));
    showWindow();
    QTest::keyClick(form->StringGrid1, Qt::Key_F7);
    EXPECT_TRUE(form->About->isVisible());
    processPendingEvents();
    EXPECT_EQ(form->About->PathLabel->text(),
              "Ini fájl útvonala:\n" + QDir::toNativeSeparators(settingsFile()));
}

TEST_F(AboutHelpTest, OkAndTheStripAroundItBothClose)
{
    TAbout &about = *form->About;
    form->AboutActionExecute();
    QTest::mouseClick(about.OKButton, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());

    form->AboutActionExecute();
    ASSERT_TRUE(about.isVisible());
    QTest::mouseClick(about.Panel1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(about.isVisible());
}

// The about box keeps its own look whatever style the main window wears.
TEST_F(AboutHelpTest, AboutBoxIsNotStyled)
{
    TAbout &about = *form->About;
    const QImage plain = about.grab().toImage();
    form->chooseStyleBook(4);
    const QImage dark = form->grab().toImage();
    EXPECT_EQ(about.grab().toImage(), plain);
    form->chooseStyleBook(8);
    EXPECT_NE(form->grab().toImage(), dark) << "the main window itself did change";
}

TEST_F(AboutHelpTest, HelpOpensTheShippedPageWithoutAHost)
{
    form->helpHost.clear();
    showWindow();
    QTest::keyClick(form->StringGrid1, Qt::Key_F6);
    ASSERT_EQ(desktop->opened.size(), 1);
    const QUrl page = desktop->opened.first();
    ASSERT_TRUE(page.isLocalFile());
    QFile file(page.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("lang=\"hu\""));
    EXPECT_TRUE(html.contains("Ctrl+G"));
    EXPECT_TRUE(desktop->failures.isEmpty());
}

TEST_F(AboutHelpTest, HelpOpensTheWebPageOfTheConfiguredHost)
{
    form->helpHost = QStringLiteral("help.example.org");
    form->indexActionExecute();
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(desktop->opened.first(), QUrl("https://help.example.org/gameoflife"));
}

TEST_F(AboutHelpTest, HelpFailuresAreReportedAndTheProgramGoesOn)
{
    form->helpHost = QStringLiteral("help.example.org");
    desktop->desktopAnswers = false;
    form->indexActionExecute();
    ASSERT_EQ(desktop->failures.size(), 1);
    EXPECT_TRUE(desktop->failures.first().contains("https://help.example.org/gameoflife"));

    // The shipped page cannot be written out: a file stands where its folder goes.
    form->helpHost.clear();
    const QString cache = QDir::homePath() + "/.cache";
    QDir(cache).removeRecursively();
    QFile blocker(cache);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("XDG_CACHE_HOME")) << "the cache lives under the test's home";
    form->indexActionExecute();
    QFile::remove(cache);
    ASSERT_EQ(desktop->failures.size(), 2);
    EXPECT_TRUE(desktop->failures.last().startsWith("A súgó nem nyitható meg."));
    EXPECT_EQ(desktop->opened.size(), 1) << "nothing is desktop->opened without the page";
    EXPECT_TRUE(form->isEnabled());
    form->Timer1->start();
    EXPECT_TRUE(form->Timer1->isActive());
}

// --- Every command in the help page and the manual page -------------------------

QString readText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A key as the pages write it. The Hungarian page names the space bar as the
// window's Hungarian menu does.
QString keyAsWritten(QKeyCombination key, bool hungarian)
{
    const QString text = QKeySequence(key).toString(QKeySequence::PortableText);
    return hungarian && text == "Space" ? QStringLiteral("Szóköz") : text;
}

QString menuTitle(const Command &command) { return QString::fromUtf8(command.menu).remove('&'); }
QString entryText(const Command &command) { return QString::fromUtf8(command.menuText ? command.menuText : command.text); }
// "Alt+F" for "&Fájl".
QString menuKey(const Command &command)
{
    const QString title = QString::fromUtf8(command.menu);
    return "Alt+" + title.mid(title.indexOf('&') + 1, 1).toUpper();
}

// The rows of the help page's tables, as HTML.
QStringList helpRows(const QString &html)
{
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(html); match.hasNext();)
        rows << match.next().captured(1);
    return rows;
}

// The manual page's section headings and its tagged paragraphs, each with
// its heading, the tag line and the line after it.
struct ManPage {
    struct Entry {
        QString section, tag, first;
    };
    QStringList headings;
    std::vector<Entry> entries;
};

ManPage manPage(const QString &roff)
{
    ManPage page;
    const QStringList lines = roff.split('\n');
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(".SS ") || lines[i].startsWith(".SH ")) {
            section = lines[i].mid(4).remove('"');
            page.headings << section;
        } else if (lines[i].startsWith(".TP") && i + 2 < lines.size()) {
            page.entries.push_back({section, lines[i + 1], lines[i + 2]});
        }
    }
    return page;
}

TEST(HelpPagesTest, BothPagesDescribeEveryCommandWithItsKeyAndItsMenuEntry)
{
    const QString html = readText(QStringLiteral(":/help/sugo.html"));
    const QString roff = readText(QStringLiteral(VETROLIA_MANUAL_PAGE));
    ASSERT_FALSE(html.isEmpty());
    ASSERT_FALSE(roff.isEmpty()) << VETROLIA_MANUAL_PAGE;
    const QStringList rows = helpRows(html);
    const std::vector<ManPage::Entry> entries = manPage(roff).entries;

    for (const Command &command : commandTable()) {
        SCOPED_TRACE(command.name);
        ASSERT_NE(command.menu, nullptr) << "every command has a menu entry, under which both pages find it";
        const QString helpEntry = "<td class=\"menu\">" + menuTitle(command) + " → " + entryText(command) + "</td>";
        const QString helpKey = "<kbd>" + keyAsWritten(command.shortcut, true) + "</kbd>";
        EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(),
                                [&](const QString &r) { return r.contains(helpEntry) && r.contains(helpKey); }))
            << "help page: no row with " << helpEntry.toStdString() << " and " << helpKey.toStdString();

        const QString manTag = ".B " + keyAsWritten(command.shortcut, false);
        const QString manEntry = ".I " + entryText(command);
        EXPECT_TRUE(std::any_of(entries.cbegin(), entries.cend(),
                                [&](const ManPage::Entry &e) {
                                    return e.section.startsWith(menuTitle(command)) && e.tag == manTag &&
                                           e.first == manEntry;
                                }))
            << "manual page: no entry " << manTag.toStdString() << " / " << manEntry.toStdString() << " under "
            << menuTitle(command).toStdString();
    }
}

TEST(HelpPagesTest, BothPagesNameTheAltKeyOfEveryMenu)
{
    const QStringList rows = helpRows(readText(QStringLiteral(":/help/sugo.html")));
    const QStringList headings = manPage(readText(QStringLiteral(VETROLIA_MANUAL_PAGE))).headings;
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_FALSE(headings.isEmpty());
    QStringList menus;
    for (const Command &command : commandTable()) {
        if (!command.menu || menus.contains(menuTitle(command)))
            continue;
        menus << menuTitle(command);
        SCOPED_TRACE(command.menu);
        const QString helpMenu = "<td>" + menuTitle(command) + "</td>";
        const QString helpKey = "<kbd>" + menuKey(command) + "</kbd>";
        EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(),
                                [&](const QString &r) { return r.contains(helpMenu) && r.contains(helpKey); }))
            << "help page: no row with " << helpMenu.toStdString() << " and " << helpKey.toStdString();
        EXPECT_TRUE(std::any_of(headings.cbegin(), headings.cend(),
                                [&](const QString &h) {
                                    return h.startsWith(menuTitle(command)) && h.contains(menuKey(command));
                                }))
            << "manual page: no heading " << menuTitle(command).toStdString() << " naming "
            << menuKey(command).toStdString();
    }
}

} // namespace
