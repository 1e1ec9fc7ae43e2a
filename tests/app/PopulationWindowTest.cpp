// The population window: the latest values in words, saving the series as
// CSV (through the desktop's file dialog, atomically, failures reported), its
// visibility reported, the looks it is given legible in every style, and the
// main window's commands at hand while it is active.
#include "app/PopulationWindow.h"

#include "app/Desktop.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"
#include "app/TMainForm.h"
#include "dialogs/StyleBooks.h"
#include "dialogs/TSetForm.h"
#include "view/BoardGrid.h"
#include "view/PopulationGraph.h"
#include "MainWindowTest.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

namespace vetrolia {
namespace {

// Answers file dialogs with a chosen name and keeps the failures shown.
class AnsweringDesktop : public Desktop {
public:
    QString answer; // empty: the dialog is cancelled
    // Takes precedence over the answer: when both are set, the dialog fails and no name is chosen.
    QString dialogFailure;
    QStringList failures;
    // Set before the outcome is decided, so a cancelled or failed dialog can be inspected too. The
    // window keeps the dialog; this is just a pointer to it.
    QFileDialog *lastDialog = nullptr;

    DialogRun runFileDialog(QFileDialog &dialog) override
    {
        lastDialog = &dialog;
        if (!dialogFailure.isEmpty())
            return {false, dialogFailure};
        if (answer.isEmpty())
            return {false, {}};
        dialog.selectFile(answer);
        return {true, {}};
    }
    void showFailure(QWidget *, const QString &text) override { failures << text; }
    bool openUrl(const QUrl &) override { return false; }
};

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PopulationWindowTest : public ::testing::Test {
protected:
    // Three generations that do not start at 0, so the text must come from the recorded numbers
    // and not from counting rows.
    void SetUp() override
    {
        window.series().record(7, 120);
        window.series().record(8, 118);
        window.series().record(9, 131);
    }
    // Delivers what is still queued while the window is alive, as the members are destroyed after
    // this.
    void TearDown() override { processPendingEvents(); }

    QString latestText() const { return window.findChild<QLabel *>(QStringLiteral("LatestLabel"))->text(); }

    // The file text for the three records of SetUp: a header, then one line each with the last one
    // ended too, 40 bytes in all.
    static constexpr const char *Csv = "generation,population\n7,120\n8,118\n9,131\n";

    QTemporaryDir folder;
    AnsweringDesktop desktop;
    // Declared after the desktop it is given, so it is destroyed first and does not outlive that
    // object.
    PopulationWindow window{desktop};
};

TEST_F(PopulationWindowTest, TextFollowsTheSeriesAtTheGraphsPace)
{
    // With no interval to wait out, a pass through the event loop is enough to bring the text up
    // to date.
    window.graph()->setRepaintInterval(0);
    window.show();
    processPendingEvents();
    EXPECT_EQ(latestText(), QStringLiteral("Generáció: 9   Élő sejtek: 131"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Népesség"));
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);

    // Far longer than the test runs, so the graph will not repaint by itself and the text must
    // keep generation 9 although 10 is already recorded.
    window.graph()->setRepaintInterval(3'600'000);
    window.series().record(10, 140);
    // Recording alone does not tell the window anything; this call has to follow a change of the
    // series.
    window.seriesChanged();
    processPendingEvents();
    EXPECT_EQ(latestText(), QStringLiteral("Generáció: 9   Élő sejtek: 131")) << "not before the graph repaints";
    // Shortening the interval releases the held change without another seriesChanged: the window
    // must remember that it still owes an update.
    window.graph()->setRepaintInterval(0);
    processPendingEvents();
    EXPECT_EQ(latestText(), QStringLiteral("Generáció: 10   Élő sejtek: 140"));

    // An empty series has no latest value, so the text shows a dash for both numbers rather than
    // 0, which would look like a dead board.
    window.series().reset();
    window.seriesChanged();
    processPendingEvents();
    EXPECT_EQ(latestText(), QStringLiteral("Generáció: –   Élő sejtek: –"));

    // Changes while hidden show as soon as it opens again.
    window.hide();
    window.series().record(1, 2);
    window.seriesChanged();
    window.show();
    // No events are processed before this check, so showing the window must refresh the text
    // itself and not leave it to a later repaint.
    EXPECT_EQ(latestText(), QStringLiteral("Generáció: 1   Élő sejtek: 2"));
}

TEST_F(PopulationWindowTest, SaveReplacesTheFileWithTheCsvText)
{
    EXPECT_EQ(window.csvText(), QString::fromLatin1(Csv));
    const QString path = folder.filePath(QStringLiteral("népesség.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the 40 bytes of CSV, so writing over the start of the old file without
        // cutting it would leave a tail of "x" behind.
        old.write(QByteArray(500, 'x'));
    }
    EXPECT_TRUE(window.saveCsv(path));
    EXPECT_EQ(fileContent(path), QByteArray(Csv));
    EXPECT_TRUE(desktop.failures.isEmpty());
    // Hidden entries are listed as well, so a temporary file left beside the result would make
    // this two.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 1);
}

TEST_F(PopulationWindowTest, FailedSaveIsReportedAndLeavesNothing)
{
    struct Case {
        const char *name;
        QString path;
        QString reason;
    };
    // Serves as the target of the second case, where the name to write is already a folder, and as
    // the one entry that may remain after both.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    const Case cases[] = {
        {"in a missing folder", folder.filePath(QStringLiteral("missing/population.csv")),
         QStringLiteral("Nincs ilyen fájl vagy mappa.")},
        {"over a folder", folder.filePath(QStringLiteral("folder")), QStringLiteral("Ez egy mappa, nem fájl.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.failures.clear();
        EXPECT_FALSE(window.saveCsv(c.path));
        ASSERT_EQ(desktop.failures.size(), 1);
        // The first line names the path in the platform's notation, the second gives the reason.
        // Exactly one message is expected for a failed save.
        EXPECT_EQ(desktop.failures[0],
                  QStringLiteral("A népesség mentése nem sikerült: %1\n").arg(QDir::toNativeSeparators(c.path)) + c.reason);
        // Only the folder made above: no file, no temporary file beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("folder")});
        // An attempt to write over the folder must not have put anything inside it either.
        EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("folder"))).isEmpty());
    }
}

// A FIFO whose reader is slow: the series goes through while the window's
// event loop keeps turning; one whose reader never reads ends with a message
// that says how much got through, when the user cancels or the reader stalls.
class PopulationWindowStreamTest : public PopulationWindowTest {
protected:
    // Does not call the base SetUp, so the series starts at generation 0. With one line per record
    // the text has 22 characters of header, 38890 digits of generation numbers and 10000 times 6
    // for comma, four-digit value and newline: 98912, well over the 65536 checked below.
    void SetUp() override
    {
        for (int generation = 0; generation < 10'000; ++generation)
            window.series().record(generation, 1000 + generation % 700);
        fifo = folder.filePath(QStringLiteral("fifo"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Non-blocking, for two reasons: opening a FIFO for reading would otherwise wait for a
        // writer, and draining an empty one would wait for data. With this end open, a writer can
        // open its end at once.
        reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        // The size matters: text that fits in the pipe's buffer would go through in one go, and
        // neither waiting nor stalling would be tested.
        ASSERT_GT(window.csvText().size(), 65536) << "more than a pipe holds";
    }
    void TearDown() override
    {
        ::close(reader);
        PopulationWindowTest::TearDown();
    }

    // Takes what is in the pipe now and returns. The loop ends on 0, when no writer is connected,
    // and on -1, when the pipe is empty for the moment, so an empty result does not mean that the
    // stream is finished.
    QByteArray drain() const
    {
        QByteArray got;
        char chunk[65536];
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;)
            got.append(chunk, n);
        return got;
    }

    QString fifo;
    // Stays at -1 until the FIFO is opened, which is no valid descriptor.
    int reader = -1;
};

TEST_F(PopulationWindowStreamTest, SlowReaderDoesNotFreezeTheWindow)
{
    // Should the write block the event loop, another thread reads the FIFO
    // after a while so that the test fails instead of hanging.
    std::mutex mutex;
    std::condition_variable ended;
    // Guarded by the mutex: this thread sets it after the save and the watchdog tests it in its
    // waits.
    bool saved = false;
    QByteArray rescued;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The normal end: the save finishes within 30 seconds and the watchdog never touches the
        // pipe. After that time it reads every 10 ms until the save ends, which frees a blocked
        // write.
        if (ended.wait_for(lock, std::chrono::seconds(30), [&] { return saved; }))
            return;
        while (!ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return saved; }))
            rescued += drain();
    });

    bool delivered = false;
    QByteArray received;
    QSocketNotifier readable(reader, QSocketNotifier::Read);
    // Held back until the queued call below runs. Nothing is read before the window's loop turns,
    // so the pipe fills up and the save really has to wait.
    readable.setEnabled(false);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] { received += drain(); });
    // Posted before the save: delivered only if the window's loop turns while it waits.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            delivered = true;
            readable.setEnabled(true);
        },
        Qt::QueuedConnection);
    // Returns when the whole text is through or the save has failed. Meanwhile it runs the event
    // loop, in which both the queued call and the notifier do their work.
    const bool ok = window.saveCsv(fifo);
    {
        // The flag is changed under the lock; otherwise the notification could fall between the
        // watchdog's test of the flag and its going to sleep, and be missed.
        std::lock_guard lock(mutex);
        saved = true;
    }
    ended.notify_all();
    // Must come before the checks: the watchdog writes to rescued without the main thread's
    // knowledge, and after the join its result can be read without the lock.
    watchdog.join();

    EXPECT_TRUE(delivered);
    EXPECT_TRUE(rescued.isEmpty()) << "the save blocked the window until another thread read";
    EXPECT_TRUE(ok) << desktop.failures.join('\n').toStdString();
    // The save may end with the last bytes still in the pipe and no further notification handled,
    // so the rest is fetched before the comparison.
    received += drain();
    EXPECT_EQ(QString::fromLatin1(received), window.csvText());
    EXPECT_TRUE(desktop.failures.isEmpty());
}

TEST_F(PopulationWindowStreamTest, UnreadStreamSaysHowMuchWentThrough)
{
    // Counted in bytes, as the message counts; the CSV is plain ASCII, so each character is one.
    const auto total = QString::number(window.csvText().toLatin1().size());
    const QRegularExpression partly("^(\\d+) bájtból (\\d+) ment át, a többi nem\\.$");

    // The user gives up waiting.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            // Runs inside saveCsv, once its loop turns with the pipe full, and needs the progress
            // dialog to be the active modal window by then. A failed ASSERT leaves just this
            // lambda, so the save would then go on without being cancelled.
            auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(progress, nullptr) << "the window shows that it waits, and for what";
            EXPECT_TRUE(progress->labelText().contains(fifo));
            auto *cancel = progress->findChild<QPushButton *>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("Mégse"));
            cancel->click();
        },
        Qt::QueuedConnection);
    EXPECT_FALSE(window.saveCsv(fifo));
    ASSERT_EQ(desktop.failures.size(), 1);
    const QStringList lines = desktop.failures[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("A népesség mentése nem sikerült: %1").arg(fifo));
    ASSERT_TRUE(lines[1].startsWith(QStringLiteral("Az írás megszakadt: "))) << lines[1].toStdString();
    // 20 is the length of the opening words "Az írás megszakadt: " with the space, so the pattern
    // is matched against the sentence with the two numbers.
    const QRegularExpressionMatch cancelled = partly.match(lines[1].mid(20));
    ASSERT_TRUE(cancelled.hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(cancelled.captured(1), total);
    // The number reported must be what the reader can really fetch. Draining also empties the
    // pipe, on which the count of the next part relies.
    EXPECT_EQ(cancelled.captured(2).toLongLong(), drain().size());

    // The reader takes nothing for the whole stall limit (here none at all).
    const IoResult stalled = writeFileFromWindow(&window, fifo, std::string(200'000, 'x'), std::chrono::milliseconds(0));
    EXPECT_EQ(stalled.problem, FileProblem::Stalled);
    EXPECT_EQ(stalled.total, 200'000u);
    // The pipe was empty before, so what it holds now came from this write alone: part of the
    // 200000 bytes, never the earlier text.
    EXPECT_EQ(stalled.transferred, static_cast<std::uint64_t>(drain().size()));
    EXPECT_TRUE(fileProblemText(stalled).startsWith(QStringLiteral("A fogadó fél túl sokáig nem vett át adatot")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog is gone";
}

TEST_F(PopulationWindowTest, ButtonAsksForANameThenSaves)
{
    auto *button = window.findChild<QPushButton *>(QStringLiteral("SaveCsvButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Mentés CSV-ként…"));
    EXPECT_EQ(window.findChild<QFileDialog *>(), nullptr) << "the dialog is made when first needed";

    // Cancelled: nothing written, nothing reported.
    button->click();
    // The pointer is set even for a cancelled dialog, so its mode and filters can be checked
    // without writing a file.
    ASSERT_NE(desktop.lastDialog, nullptr);
    EXPECT_EQ(desktop.lastDialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(desktop.lastDialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(desktop.failures.isEmpty());

    // Confirmed: the name gets the suffix when it has none.
    desktop.answer = folder.filePath(QStringLiteral("run"));
    button->click();
    // The answer was "run" and the file is "run.csv": the ending is added on the way from the
    // dialog to the save.
    EXPECT_EQ(fileContent(folder.filePath(QStringLiteral("run.csv"))), QByteArray(Csv));
    EXPECT_EQ(window.findChildren<QFileDialog *>().size(), 1) << "one dialog, kept";

    // A dialog that could not run is reported.
    desktop.dialogFailure = QStringLiteral("no dialog");
    // The answer is still set, but the failure comes first in the desktop, so the window gets no
    // name and must pass on the text it got instead.
    button->click();
    EXPECT_EQ(desktop.failures, QStringList{QStringLiteral("no dialog")});

    // A desktop given later takes over.
    AnsweringDesktop replacement;
    replacement.dialogFailure = QStringLiteral("other dialog");
    window.setDesktop(replacement);
    button->click();
    EXPECT_EQ(replacement.failures, QStringList{QStringLiteral("other dialog")});
    // The old desktop keeps its one earlier message: after the change the window no longer turns
    // to it.
    EXPECT_EQ(desktop.failures.size(), 1);
}

TEST_F(PopulationWindowTest, ReportsBeingShownAndHidden)
{
    QWidget main;
    main.show();
    // Declared after its parent so that it is destroyed first; the other way round the parent
    // would delete a child that lives on the stack.
    PopulationWindow owned(desktop, &main);
    // Connected before the first show, otherwise the first report would be missed.
    QSignalSpy visibility(&owned, &PopulationWindow::visibilityChanged);

    owned.show();
    owned.show(); // already shown: nothing new
    owned.close();
    owned.show();
    owned.hide();
    processPendingEvents();
    QList<bool> reported;
    for (const QList<QVariant> &arguments : visibility)
        reported << arguments[0].toBool();
    // Five calls, four reports: the repeated show changes nothing, and closing counts as hiding
    // just like hide().
    EXPECT_EQ(reported, (QList<bool>{true, false, true, false}));
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel from 0 to 1 is turned into linear light, with a
    // straight line near black and a power curve above, then weighted. The weights add up to 1, so
    // white gives 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(PopulationWindowTest, LegibleInEveryStyleAndThroughChanges)
{
    window.show();
    processPendingEvents();
    // The last entry of the table is the plain look, which the loop visits at both ends and in
    // between to see that a style sheet comes off completely.
    const int none = static_cast<int>(StyleBooks.size()) - 1;
    // From and to the plain look, between sheets, and every style once.
    for (const int number : {none, 0, 4, none, 5, 7, NoStyleBook, 1, 2, 3, 6, 0, none}) {
        // NoStyleBook is no index into the table, so the name is looked up after the check.
        const QString name = isStyleBook(number) ? QString::fromLatin1(StyleBooks[number].styleName) : "-";
        SCOPED_TRACE(name.toStdString());
        window.setStyleBook(number);
        processPendingEvents();
        const PopulationGraph &graph = *window.graph();
        const QColor base = graph.palette().color(QPalette::Base);
        // WCAG's minimum for graphics is 3 to 1, for ordinary text 4.5 to 1; the line is measured
        // by the first and the words by the second.
        EXPECT_GE(contrast(graph.lineColor(), base), 3.0) << graph.lineColor().name().toStdString() << " on "
                                                           << base.name().toStdString();
        EXPECT_GE(contrast(graph.palette().color(QPalette::Text), base), 4.5);
        // The plain look can be asked for in two ways, by its entry or by no entry, and both must
        // restore the default line and board colours.
        if (number == none || number == NoStyleBook) {
            EXPECT_EQ(graph.lineColor(), PopulationGraph::DefaultLineColor);
            EXPECT_EQ(base, PlainBoardColour);
        } else {
            EXPECT_NE(base, PlainBoardColour) << "the plain look's touch came off";
        }

        // The words below the graph on the window's own background.
        const QImage image = window.grab().toImage();
        const QLabel &label = *window.findChild<QLabel *>(QStringLiteral("LatestLabel"));
        // Takes the background from the painted image and not from the palette, because a style
        // sheet can paint something the palette does not tell. The point is on the label's left
        // edge at half its height.
        const QColor background = image.pixelColor(label.geometry().topLeft() + QPoint(0, label.height() / 2));
        EXPECT_GE(contrast(label.palette().color(QPalette::WindowText), background), 4.5)
            << label.palette().color(QPalette::WindowText).name().toStdString() << " on "
            << background.name().toStdString();
    }
}

// The window as F2 opens it beside the running program: it is the active
// window, and the keys go where the keyboard's focus is in it.
class PopulationWindowKeysTest : public MainWindowTest {
protected:
    // The main window must be shown before F2 is sent, since the helper activates it and then
    // expects the population window to take over as the active one.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
        form->show();
        openWithF2();
    }
    // F2 toggles the window, so this may be called just while it is closed; otherwise it would
    // close it and the visibility check would fail. The main window is made active first because
    // the key is meant for its grid.
    void openWithF2()
    {
        form->activateWindow();
        processPendingEvents();
        QTest::keyClick(form->StringGrid1, Qt::Key_F2);
        processPendingEvents();
        ASSERT_TRUE(population().isVisible());
        ASSERT_EQ(QApplication::activeWindow(), &population());
    }
    PopulationWindow &population() { return form->populationWindow(); }
    // Sends the key to whatever has the focus, as a keyboard would, so the test also covers which
    // widget gets it. Some widget must have the focus.
    static void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

TEST_F(PopulationWindowKeysTest, TheMainWindowsCommandsWorkWhileItIsActive)
{
    EXPECT_EQ(QApplication::focusWidget(), population().graph());
    const long long before = form->allapotszamlalo;
    typeKey(Qt::Key_Space);
    // Exactly one more: a key handled both by this window and by the main one would step twice.
    EXPECT_EQ(form->allapotszamlalo, before + 1) << "Space steps";
    typeKey(Qt::Key_F3);
    EXPECT_TRUE(form->Timer1->isActive());
    typeKey(Qt::Key_F3);
    EXPECT_FALSE(form->Timer1->isActive());
    // The test compares with the state before the key, since E flips the setting and its starting
    // value does not matter.
    const bool clickEditing = form->cur;
    typeKey(Qt::Key_E);
    EXPECT_NE(form->cur, clickEditing);
    const int cellWidth = form->ColWidthSpinBox->value();
    typeKey(Qt::Key_F4);
    EXPECT_GT(form->ColWidthSpinBox->value(), cellWidth) << "F4 zooms in";
    typeKey(Qt::Key_F2);
    // The same key that opened it from the main window closes it from here, so the shortcut must
    // work in both windows.
    EXPECT_FALSE(population().isVisible()) << "F2 closes it again";

    openWithF2();
    typeKey(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form->SetForm->isVisible());
}

TEST_F(PopulationWindowKeysTest, EscapeClosesItAndTheFocusedSaveButtonKeepsSpace)
{
    int dialogs = 0;
    // Counts the dialogs and returns a default result, so no name is chosen and nothing is saved.
    desktop->dialog = [&](QFileDialog &) {
        ++dialogs;
        return Desktop::DialogRun{};
    };
    typeKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), population().findChild<QPushButton *>("SaveCsvButton"));
    const long long before = form->allapotszamlalo;
    typeKey(Qt::Key_Space);
    EXPECT_EQ(dialogs, 1);
    // Space pressed the focused button, so it must not have stepped the board as well.
    EXPECT_EQ(form->allapotszamlalo, before);

    typeKey(Qt::Key_Escape);
    EXPECT_FALSE(population().isVisible());
    // Escape closes this window alone; the main window stays open.
    EXPECT_TRUE(form->isVisible());

    // Opened again, it starts with the focus on the graph, where Space steps.
    openWithF2();
    // The focus was on the button when the window closed. It must not be remembered, or Space
    // would open the save dialog instead of stepping.
    EXPECT_EQ(QApplication::focusWidget(), population().graph());
    typeKey(Qt::Key_Space);
    EXPECT_EQ(form->allapotszamlalo, before + 1);
}

// Ctrl+C copies the board, as in the main window, unless words are selected
// below the graph: then it copies those.
TEST_F(PopulationWindowKeysTest, CtrlCCopiesTheSelectedWordsOrElseTheBoard)
{
    QClipboard &clipboard = *QGuiApplication::clipboard();
    // Emptied so that the text found next can come from this copy alone.
    clipboard.clear();
    typeKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard.text().contains("rule = B3/S23")) << clipboard.text().toStdString();

    QLabel *words = population().findChild<QLabel *>(QStringLiteral("LatestLabel"));
    words->setFocus();
    // Nine characters from the start are the word "Generáció", which the next line confirms before
    // the key is sent.
    words->setSelection(0, 9);
    ASSERT_EQ(words->selectedText(), QStringLiteral("Generáció"));
    // The same key as before, with the label now focused and holding a selection: the label's own
    // copy must win over the board's command.
    typeKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), QStringLiteral("Generáció"));
}

} // namespace
} // namespace vetrolia
