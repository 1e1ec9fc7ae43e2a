// A fixture for tests of the whole program's windows: each test starts with
// no settings file and can start, close and restart the windows as a user
// would.
#pragma once

#include "app/ApplicationWindows.h"
#include "SettingsFolder.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(settingsFolder()).removeRecursively(); }
    void TearDown() override
    {
        form.reset();
        processPendingEvents();
    }

    vetrolia::TMainForm &start()
    {
        form = vetrolia::createApplicationWindows();
        return *form;
    }
    // Closes the window the way the user does and destroys it (writing the settings).
    void closeAndDestroy()
    {
        form->close();
        form.reset();
        processPendingEvents();
    }

    std::unique_ptr<vetrolia::TMainForm> form;
};
