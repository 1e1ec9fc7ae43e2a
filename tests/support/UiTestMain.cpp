// Entry of the widget test programs: one QApplication on the offscreen
// platform, with configuration and home folders private to the run so no
// test sees the user's settings or leaves files behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#ifdef UI_TEST_VETROLIA_APPLICATION
#include "app/VetroliaApplication.h"
using TestApplication = vetrolia::VetroliaApplication;
#else
using TestApplication = QApplication;
#endif

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
