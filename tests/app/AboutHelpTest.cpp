// The about box (name, version, settings path, licence tab), the help
// command with its shipped pages (Hungarian and English), its web addresses
// and its failures, and the help pages and the manual page describing every
// command.
#include "MainWindowTest.h"
#include "app/CommandTable.h"
#include "app/ProgramLanguage.h"
#include "view/BoardGrid.h"
#include "SettingsFolder.h"
#include "dialogs/TAbout.h"
#include "UiTestSupport.h"
#include "Version.h"
#include "app/FileCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace vetrolia;

namespace {

class AboutHelpTest : public MainWindowTest {
protected:
    // Defining SetUp here replaces the inherited one, so gtest would not run that by itself. It is
    // called first, and every test then begins from the same start.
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
        // Showing and activating a window take effect through events. The queue is run here so
        // that a key pressed right afterwards finds the window active.
        processPendingEvents();
    }
};

TEST_F(AboutHelpTest, AboutBoxShowsNameVersionAndLicence)
{
    // The box exists as soon as the window does: this test reads its widgets without ever opening
    // it.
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
    // A single line could hold the program's name as well. The length shows that a long text was
    // loaded into the read-only field.
    EXPECT_GT(about.Memo1->toPlainText().size(), 1000);
    EXPECT_FALSE(about.isModal());
}

// On a first start the path is shown before any settings file exists.
TEST_F(AboutHelpTest, ActivationShowsWhereTheSettingsFileWillBe)
{
    ASSERT_FALSE(QFile::exists(settingsFile()));
    showWindow();
    // The key goes to the board, yet it has to open the box as a shortcut of the window, which is
    // why the window was shown first.
    QTest::keyClick(form->StringGrid1, Qt::Key_F7);
    EXPECT_TRUE(form->About->isVisible());
    // The box learns of its activation through an event, so the label is read only after the queue
    // has run.
    processPendingEvents();
    EXPECT_EQ(form->About->PathLabel->text(),
              "Ini fájl útvonala:\n" + QDir::toNativeSeparators(settingsFile()));
}

TEST_F(AboutHelpTest, OkAndTheStripAroundItBothClose)
{
    TAbout &about = *form->About;
    // The command returns while the box is open. If it blocked until the box closed, the click on
    // the next line would never be reached.
    form->AboutActionExecute();
    QTest::mouseClick(about.OKButton, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());

    form->AboutActionExecute();
    // The box must come back after the first close. Without this check the last expectation would
    // also pass on a box that had stayed hidden since the OK click.
    ASSERT_TRUE(about.isVisible());
    // Without a position QTest clicks the middle of the widget. The point (3, 3), counted from the
    // panel's top left corner, keeps the click at its edge.
    QTest::mouseClick(about.Panel1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(about.isVisible());
}

// The about box keeps its own look whatever style the main window wears.
TEST_F(AboutHelpTest, AboutBoxIsNotStyled)
{
    TAbout &about = *form->About;
    // grab() renders a widget even while it is hidden, so neither window has to be shown to
    // compare pictures pixel by pixel.
    const QImage plain = about.grab().toImage();
    form->chooseStyleBook(4);
    // Kept as a control: if choosing a style did nothing, the about box would stay the same too
    // and the test would prove nothing. The main window under style 4 must therefore differ from
    // itself under style 8.
    const QImage dark = form->grab().toImage();
    EXPECT_EQ(about.grab().toImage(), plain);
    form->chooseStyleBook(8);
    EXPECT_NE(form->grab().toImage(), dark) << "the main window itself did change";
}

TEST_F(AboutHelpTest, HelpOpensTheShippedPageWithoutAHost)
{
    // An empty host selects the local page: the help is written to disk and opened as a file
    // address instead of a web address.
    form->helpHost.clear();
    showWindow();
    QTest::keyClick(form->StringGrid1, Qt::Key_F6);
    ASSERT_EQ(desktop->opened.size(), 1);
    const QUrl page = desktop->opened.first();
    ASSERT_TRUE(page.isLocalFile());
    // Reading the file behind the recorded address proves that the page was really written out,
    // not just that a plausible path was handed over.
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
    // From here on the desktop refuses to open anything, so the web address must turn up in the
    // failure message, where the user can still read it.
    desktop->desktopAnswers = false;
    form->indexActionExecute();
    ASSERT_EQ(desktop->failures.size(), 1);
    EXPECT_TRUE(desktop->failures.first().contains("https://help.example.org/gameoflife"));

    // The shipped page cannot be written out: a file stands where its folder goes.
    form->helpHost.clear();
    const QString cache = QDir::homePath() + "/.cache";
    // The folder has to go first, since a file cannot be created under the name of an existing
    // directory.
    QDir(cache).removeRecursively();
    QFile blocker(cache);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Qt puts the cache under XDG_CACHE_HOME when that is set. The blocking file in the home
    // folder would then be in nobody's way, and the page would be written without an error.
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("XDG_CACHE_HOME")) << "the cache lives under the test's home";
    form->indexActionExecute();
    // Removed before the checks, because a failing ASSERT leaves the function at once and would
    // leave the blocking file behind.
    QFile::remove(cache);
    ASSERT_EQ(desktop->failures.size(), 2);
    EXPECT_TRUE(desktop->failures.last().startsWith("A súgó nem nyitható meg."));
    // The one entry is the web address of the first attempt, recorded although the desktop refused
    // it. The second attempt fails before it has an address to open.
    EXPECT_EQ(desktop->opened.size(), 1) << "nothing is desktop->opened without the page";
    EXPECT_TRUE(form->isEnabled());
    form->Timer1->start();
    EXPECT_TRUE(form->Timer1->isActive());
}

// Each language's page is written out under its own name, so opening one never
// replaces the other, and each copy is the page the program ships.
TEST_F(AboutHelpTest, EachLanguageGetsItsOwnShippedPage)
{
    struct Case {
        bool english;
        const char *resource, *lang;
    };
    const Case cases[] = {{false, ":/help/sugo.html", "lang=\"hu\""}, {true, ":/help/help.html", "lang=\"en\""}};
    QStringList written;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.resource);
        // The empty host asks for the local copy, and the call goes straight to helpPage(),
        // without the window's command. A failure is reported in page.error.
        const HelpPage page = helpPage(QString(), c.english);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        ASSERT_TRUE(page.address.isLocalFile());
        written << page.address.toLocalFile();
        QFile resource(c.resource);
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        const QByteArray shipped = resource.readAll();
        EXPECT_TRUE(shipped.contains(c.lang));
        QFile copy(written.last());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // Compared as raw bytes, so a change of encoding or of line ends while writing the copy
        // would show.
        EXPECT_EQ(copy.readAll(), shipped);
    }
    EXPECT_NE(written.first(), written.last());
    // This asks for the Hungarian page a second time, now through the default argument, and must
    // get the same path again.
    EXPECT_EQ(helpPage(QString()).address, QUrl::fromLocalFile(written.first())) << "Hungarian unless asked";
}

TEST_F(AboutHelpTest, EachLanguageHasItsOwnWebAddress)
{
    // The port belongs to the host text and must come through unchanged. Hungarian gives the bare
    // address, and English adds "/en" to it.
    const QString host = QStringLiteral("help.example.org:8080");
    EXPECT_EQ(helpPage(host).address, QUrl("https://help.example.org:8080/gameoflife"));
    EXPECT_EQ(helpPage(host, true).address, QUrl("https://help.example.org:8080/gameoflife/en"));

    openHelp(host, *desktop, form.get(), true);
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_EQ(desktop->opened.first(), QUrl("https://help.example.org:8080/gameoflife/en"));
}

// --- Every command in the help page and the manual page -------------------------

QString readText(const QString &name)
{
    // A file that cannot be opened gives an empty text and no failure here, so callers must check
    // that the text, or what they extract from it, is not empty.
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A key as the pages write it. The Hungarian page names the space bar as the
// window's Hungarian menu does.
QString keyAsWritten(QKeyCombination key, bool hungarian)
{
    // PortableText gives the same key names on every platform and in every language. Only the
    // space bar alone is renamed: a combination such as "Ctrl+Space" would keep its English name.
    const QString text = QKeySequence(key).toString(QKeySequence::PortableText);
    return hungarian && text == "Space" ? QStringLiteral("Szóköz") : text;
}

QString menuTitle(const Command &command) { return QString::fromUtf8(command.menu).remove('&'); }
// menuText may be null, and then the action's own text stands in the menu.
QString entryText(const Command &command) { return QString::fromUtf8(command.menuText ? command.menuText : command.text); }
// "Alt+F" for "&Fájl".
QString menuKey(const QString &title) { return "Alt+" + title.mid(title.indexOf('&') + 1, 1).toUpper(); }
// The menu is passed with its '&' still in place, because the letter after it is the key;
// menuTitle() would have removed it. In a title without '&', indexOf() gives -1, so the first
// letter is taken.
QString menuKey(const Command &command) { return menuKey(QString::fromUtf8(command.menu)); }

// The English menus and entries as the program shows them in English: the
// English page names them so. Entries without a menu text of their own show
// the action's text, which is English already.
QString englishMenu(const Command &command)
{
    // translate() returns the source text when no translation is found, so this needs the English
    // language installed. The '&' stays in the result, for menuKey().
    return QCoreApplication::translate("CommandTable", command.menu);
}
QString englishEntry(const Command &command)
{
    return command.menuText ? QCoreApplication::translate("CommandTable", command.menuText)
                            : QString::fromUtf8(command.text);
}

// The rows of the help page's tables, as HTML.
QStringList helpRows(const QString &html)
{
    QStringList rows;
    // The lazy ".*?" ends each match at the nearest "</tr>". A greedy one would take everything up
    // to the last row as a single row, and an entry would then seem to stand beside any key on the
    // page. The option lets a row run over several lines.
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
            // mid(4) drops the macro and its space, and the quotes go too: ".SS "Fájl (Alt+F)""
            // becomes "Fájl (Alt+F)". The heading holds for all entries up to the next one.
            section = lines[i].mid(4).remove('"');
            page.headings << section;
        } else if (lines[i].startsWith(".TP") && i + 2 < lines.size()) {
            // The condition above ensures that both lines exist, so a ".TP" within the last two
            // lines of the text is passed over.
            page.entries.push_back({section, lines[i + 1], lines[i + 2]});
        }
    }
    return page;
}

// The ids of a page's elements, in order.
QStringList elementIds(const QString &html)
{
    QStringList ids;
    // The white space before "id" keeps out attributes that merely end in it, such as "data-id".
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]*)\""));
    for (auto match = id.globalMatch(html); match.hasNext();)
        ids << match.next().captured(1);
    return ids;
}

// Why the page's elements do not nest, or empty when they do.
QString nestingFault(const QString &html)
{
    // These elements have no closing tag. On the stack of open elements they would wait for one
    // forever.
    static const QStringList empty = {"meta", "br", "hr", "img", "input", "link", "wbr"};
    // A letter must follow "<" or "</", so the doctype and comment openings do not count as tags.
    // The match ends at the first '>', so attribute values must not contain one.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    QStringList open;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString name = m.captured(2).toLower();
        if (m.captured(1).isEmpty()) {
            if (!empty.contains(name) && !m.captured(3).endsWith('/'))
                open << name;
        } else if (open.isEmpty() || open.takeLast() != name) {
            // In "<p><b></p>" the stack holds p and b when "</p>" arrives. takeLast() gives b,
            // which is not p, so the fault is reported at offset 6. The test for an empty stack
            // comes first because takeLast() needs an element.
            return QStringLiteral("</%1> at %2 does not close the element open there").arg(name).arg(m.capturedStart());
        }
    }
    return open.isEmpty() ? QString() : "never closed: " + open.join(' ');
}

// Both pages are complete pages of the same sections: the version filled in,
// every element closed where it was opened, every link inside the page landing
// on an element of its own.
TEST(HelpPagesTest, BothPagesAreWholePagesOfTheSameSections)
{
    const QString hungarian = readText(QStringLiteral(":/help/sugo.html"));
    const QStringList ids = elementIds(hungarian);
    // Both pages are measured against this list. If the Hungarian page could not be read the list
    // would be empty, so one known id is required before going on.
    ASSERT_TRUE(ids.contains("parancsok"));
    for (const char *name : {":/help/sugo.html", ":/help/help.html"}) {
        SCOPED_TRACE(name);
        const QString html = readText(QString::fromUtf8(name));
        ASSERT_FALSE(html.isEmpty());
        EXPECT_TRUE(html.contains(QStringLiteral("<footer>Vetrolia " VETROLIA_VERSION " · Morvaki</footer>")));
        // As std::string, so that a failing test prints the fault in readable form.
        EXPECT_EQ(nestingFault(html).toStdString(), "");
        EXPECT_EQ(elementIds(html), ids) << "the same sections, under the same ids, in the same order";
        EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size()) << "ids are unique";
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]*)\""));
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            // The Hungarian ids serve for both pages, since the check above demands the same list
            // from each.
            EXPECT_TRUE(ids.contains(target)) << "a link to #" << target.toStdString();
        }
    }
}

// The English page names every command by its English menu entry and its key,
// and every menu by its Alt key.
TEST(HelpPagesTest, EnglishPageDescribesEveryCommandAndMenu)
{
    installLanguage(Language::English);
    // The language holds for the whole process. The destructor sets it back even when an ASSERT
    // leaves the test early, so the tests that follow do not run in English.
    struct Hungarian {
        ~Hungarian() { installLanguage(Language::Hungarian); }
    } restore;
    const QStringList rows = helpRows(readText(QStringLiteral(":/help/help.html")));
    ASSERT_FALSE(rows.isEmpty());
    // Both texts must stand in the same row; finding them somewhere on the page would not tie the
    // key to its command.
    const auto hasRow = [&](const QString &a, const QString &b) {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const QString &r) { return r.contains(a) && r.contains(b); });
    };
    for (const Command &command : commandTable()) {
        SCOPED_TRACE(command.name);
        const QString menu = englishMenu(command);
        // A missing translation comes back as the Hungarian source, so equality means that the
        // menu has no English name.
        ASSERT_NE(menu, QString::fromUtf8(command.menu)) << "an English name for " << command.menu;
        // remove() changes the string it is called on. It works on a copy here because menuKey()
        // below still needs the '&' in menu.
        const QString entry = "<td class=\"menu\">" + QString(menu).remove('&') + " → " + englishEntry(command) + "</td>";
        const QString key = "<kbd>" + keyAsWritten(command.shortcut, false) + "</kbd>";
        EXPECT_TRUE(hasRow(entry, key)) << "no row with " << entry.toStdString() << " and " << key.toStdString();
        const QString menuCell = "<td>" + QString(menu).remove('&') + "</td>";
        EXPECT_TRUE(hasRow(menuCell, "<kbd>" + menuKey(menu) + "</kbd>"))
            << "no row with " << menuCell.toStdString() << " and " << menuKey(menu).toStdString();
    }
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
        // The search text includes the cell's tags, so an entry whose name merely begins or ends
        // like this one does not match.
        const QString helpEntry = "<td class=\"menu\">" + menuTitle(command) + " → " + entryText(command) + "</td>";
        const QString helpKey = "<kbd>" + keyAsWritten(command.shortcut, true) + "</kbd>";
        EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(),
                                [&](const QString &r) { return r.contains(helpEntry) && r.contains(helpKey); }))
            << "help page: no row with " << helpEntry.toStdString() << " and " << helpKey.toStdString();

        // The manual page writes "Space" although its entries are in Hungarian, hence false here
        // and true for the help page.
        const QString manTag = ".B " + keyAsWritten(command.shortcut, false);
        const QString manEntry = ".I " + entryText(command);
        EXPECT_TRUE(std::any_of(entries.cbegin(), entries.cend(),
                                [&](const ManPage::Entry &e) {
                                    // The heading only has to begin with the menu's title, because
                                    // it also names the Alt key. The tag and the entry must match
                                    // their whole lines.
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
    // any_of() over an empty list is false, so an unreadable page would be reported once for every
    // menu. These two checks stop the test with a single message instead.
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_FALSE(headings.isEmpty());
    QStringList menus;
    for (const Command &command : commandTable()) {
        // Commands of the same menu follow one another to the same title, so each title is checked
        // once. A command without a menu has nothing to look up.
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
