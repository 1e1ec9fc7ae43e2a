// The fixture of every test of the whole program's windows: each test starts
// with no settings file and can start, close and restart the windows as a
// user would. The window's desktop is replaced by one that answers file
// dialogs with the name a test chose, records the failures the window
// reports and the addresses it opens, and shows nothing. It reads the
// clipboard as the program does, unless a test gives the answer itself.
#pragma once

#include "app/ApplicationWindows.h"
#include "app/Desktop.h"
#include "SettingsFolder.h"
#include "UiTestSupport.h"
#include "view/BoardGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class RecordingDesktop : public vetrolia::Desktop {
public:
    // The name the next file dialog is confirmed with; empty: it is cancelled.
    QString answer;
    // Replaces the dialog's run altogether, when set.
    std::function<DialogRun(QFileDialog &)> dialog;
    // What openUrl answers.
    bool desktopAnswers = true;
    // What readClipboard answers, when set; else the clipboard is read.
    std::optional<ClipboardRead> clipboard;

    QStringList failures;
    QList<QUrl> opened;

    DialogRun runFileDialog(QFileDialog &fileDialog) override
    {
        if (dialog)
            return dialog(fileDialog);
        if (answer.isEmpty())
            return {false, {}};
        fileDialog.selectFile(answer);
        return {true, {}};
    }
    void showFailure(QWidget *, const QString &text) override { failures << text; }
    bool openUrl(const QUrl &address) override
    {
        opened << address;
        return desktopAnswers;
    }
    ClipboardRead readClipboard(qint64 limit) override
    {
        return clipboard ? *clipboard : Desktop::readClipboard(limit);
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(settingsFolder()).removeRecursively(); }
    void TearDown() override
    {
        form.reset();
        processPendingEvents();
    }

    // Starts the windows as the program does, with the recording desktop.
    vetrolia::TMainForm &start()
    {
        form = vetrolia::createApplicationWindows();
        auto recording = std::make_unique<RecordingDesktop>();
        desktop = recording.get();
        form->setDesktop(std::move(recording));
        return *form;
    }
    // Starts them with the simulation stopped, so the board stays as a test sets it.
    vetrolia::TMainForm &startStopped()
    {
        start();
        form->Timer1->stop();
        return *form;
    }
    // Starts them stopped, with no step under way and the board cleared.
    void startCleared()
    {
        startStopped();
        ASSERT_TRUE(form->drainStepThreads());
        form->ClearActionExecute();
    }
    // Shows the window as the active one, with the keyboard on the board.
    void showActive()
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        processPendingEvents();
        form->StringGrid1->setFocus();
    }
    // Closes the window the way the user does and destroys it (writing the settings).
    void closeAndDestroy()
    {
        form->close();
        form.reset();
        processPendingEvents();
    }

    std::unique_ptr<vetrolia::TMainForm> form;
    RecordingDesktop *desktop = nullptr;
};
