// Entry of the test programs that need a real X server (drags moved by
// xdotool, window-manager behaviour, another client's clipboard): the
// program's own application object on the xcb platform, with configuration
// and home folders private to the run. Anywhere but on the X server the test
// command started (TestXServer.h) they run offscreen, where every test skips.
#include "app/VetroliaApplication.h"
#include "TestXServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", whyNoTestXServer().empty() ? "xcb" : "offscreen");
    vetrolia::VetroliaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
