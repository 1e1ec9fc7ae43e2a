// Pictures of the population window in the visual styles, with the series a
// random board leaves over 2000 generations of the engine, for looking at
// how legible the graph is in each style.
//
// Usage:
//   vetrolia-population-shots OUTPUT_FOLDER
//     writes population-N-NAME.png for each style number N (NAME its name in
//     lower case), grabbed from the window (shown offscreen unless DISPLAY
//     is set);
//   vetrolia-population-shots --show N [MILLISECONDS]
//     shows the window in style N on the screen and keeps the board running,
//     recording every generation, so the graph moves as it does in the
//     program; it closes after MILLISECONDS when given. For a screenshot of
//     a real desktop: xvfb-run -a scripts/with-window-manager, then
//     `import -window root`.
#include "app/Desktop.h"
#include "app/PopulationWindow.h"
#include "app/VetroliaApplication.h"
#include "core/GenerationStep.h"
#include "dialogs/StyleBooks.h"
#include "patterns/Presets.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstring>

using namespace vetrolia;

namespace {

class SilentDesktop : public Desktop {
public:
    DialogRun runFileDialog(QFileDialog &) override { return {}; }
    void showFailure(QWidget *, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    bool openUrl(const QUrl &) override { return false; }
};

// A board and the generations run on it, as the main window runs them.
class Run {
public:
    Run()
    {
        Fomatrix_Random(matrix_, newMatrix_, size_, texts_, random_);
    }
    void step(PopulationSeries &series)
    {
        StepContext context{matrix_, newMatrix_, texts_, size_, DisplayModes{}, false, random_};
        runStep(StepVariant::Inner, context);
        series.record(++generation_, population(matrix_, size_));
    }

private:
    BoardSize size_;
    FOMATRIX matrix_, newMatrix_;
    CellTexts texts_;
    RandomGenerator random_{20221214};
    long long generation_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    const bool show = argc >= 3 && std::strcmp(argv[1], "--show") == 0;
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VetroliaApplication app(argc, argv);
    if (!(argc == 2 || (show && argc <= 4))) {
        std::fprintf(stderr, "usage: vetrolia-population-shots OUTPUT_FOLDER\n"
                             "       vetrolia-population-shots --show STYLE_NUMBER [MILLISECONDS]\n");
        return 2;
    }

    SilentDesktop desktop;
    PopulationWindow window(desktop);
    Run run;
    for (int g = 0; g < 2000; ++g)
        run.step(window.series());
    window.seriesChanged();

    if (show) {
        window.setStyleBook(QString::fromLocal8Bit(argv[2]).toInt());
        window.show();
        QTimer generations;
        QObject::connect(&generations, &QTimer::timeout, &window, [&] {
            run.step(window.series());
            window.seriesChanged();
        });
        generations.start(1);
        if (argc == 4)
            QTimer::singleShot(QString::fromLocal8Bit(argv[3]).toInt(), &app, &QCoreApplication::quit);
        return app.exec();
    }

    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "vetrolia-population-shots: cannot create %s\n", argv[1]);
        return 1;
    }
    // Shown (offscreen unless a display is set) so its layout and text are
    // as the user sees them.
    window.show();
    bool written = true;
    for (int number = 0; number < static_cast<int>(StyleBooks.size()); ++number) {
        window.setStyleBook(number);
        QCoreApplication::processEvents();
        const QString name = out.filePath(
            QStringLiteral("population-%1-%2.png").arg(number).arg(QString::fromLatin1(StyleBooks[number].styleName).toLower()));
        if (!window.grab().save(name)) {
            std::fprintf(stderr, "vetrolia-population-shots: cannot write %s\n", name.toLocal8Bit().constData());
            written = false;
        }
    }
    return written ? 0 : 1;
}
