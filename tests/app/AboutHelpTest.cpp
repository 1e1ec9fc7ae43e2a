// The about box (name, version, settings path, licence tab) and the help
// command with its shipped page, its web address and its failures.
#include "MainWindowTest.h"
#include "view/BoardGrid.h"
#include "SettingsFolder.h"
#include "dialogs/TAbout.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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

} // namespace
