// Entry of the widget test programs: one QApplication on the offscreen
// platform, with configuration and home folders private to the run so no
// test sees the user's settings or leaves files behind.
//
// The offscreen screen is a common desktop's 1920 x 1080 rather than the
// platform's own 800 x 600, which is smaller than the smallest main window:
// there the window would draw its palette smaller to fit. Smaller screens
// are tested on real X servers of their size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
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
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screens = home.filePath(QStringLiteral("offscreen-screens.json"));
        QFile config(screens);
        if (!config.open(QIODevice::WriteOnly) ||
            config.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                             "logicalDpi": 96, "logicalBaseDpi": 96}]})") < 0)
            return 2;
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
