// Runs the real main window at full speed and reports what a user would
// feel: generations computed per second, timer ticks per second, paints per
// second, how long a key press would wait (a probe event posted every 10 ms)
// and memory, then how many steps the history holds, in how many bytes, how
// long a step back takes until it is painted (median and worst of 100), and
// how long a stroke painting 100 cells in one pointer move takes until it is
// painted (median of 20).
// One case per display mode and step variant, on a 180 x 100 board filled
// about half by the random preset, speed 1.
//
//   bench_window [--seconds N] [--soak N] [--visual-style N] [--population-window 1] [--learning-views 1]
//
// --seconds: length of each case (default 5). --soak: additionally run the
// colour-mode case for N seconds and report the memory growth over it.
// --visual-style: run in visual style N (0..8; default: none, as on a first start).
// --population-window 1: with the population graph window open beside it.
// --learning-views 1: with the neighbour counts and the next generation's
// marks on; the last line then also gives the time of a full paint of the
// board with the timer stopped (median of 30), with the views and without.
// Runs on whatever platform Qt picks: offscreen when QT_QPA_PLATFORM says
// so, the X server of DISPLAY otherwise.
#include "app/ApplicationWindows.h"
#include "view/BoardGrid.h"
#include "patterns/Presets.h"
#include "core/Random.h"
#include "dialogs/StyleBooks.h"
#include "app/VetroliaApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vetrolia;

namespace {

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Posted every 10 ms; the delay until it is delivered is what input waits.
class ProbeEvent : public QEvent {
public:
    static QEvent::Type kind()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit ProbeEvent(qint64 postedNs) : QEvent(kind()), postedNs(postedNs) {}
    qint64 postedNs;
};

class Probe : public QObject {
public:
    explicit Probe(const QElapsedTimer &clock) : clock_(clock)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this,
                         [this] { QCoreApplication::postEvent(this, new ProbeEvent(clock_.nsecsElapsed())); });
    }
    void start() { delaysMs_.clear(), timer_.start(); }
    void stop() { timer_.stop(); }
    double percentile(double p)
    {
        if (delaysMs_.empty())
            return 0;
        std::sort(delaysMs_.begin(), delaysMs_.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(delaysMs_.size() - 1));
        return delaysMs_[index];
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != ProbeEvent::kind())
            return QObject::event(e);
        delaysMs_.push_back(static_cast<double>(clock_.nsecsElapsed() - static_cast<ProbeEvent *>(e)->postedNs) / 1e6);
        return true;
    }

private:
    const QElapsedTimer &clock_;
    QTimer timer_;
    std::vector<double> delaysMs_;
};

struct Case {
    const char *mode;
    void (TMainForm::*command)();
    bool allCells;
};

void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct BackSteps {
    double medianMs = 0;
    double maxMs = 0;
};

// Steps back through the newest generations the case left, each until the
// board is painted: what a user holding Backspace waits per step.
BackSteps timeBackSteps(TMainForm &form)
{
    std::vector<double> ms;
    for (int i = 0; i < 100 && !form.history().atOldest(); ++i) {
        QElapsedTimer timer;
        timer.start();
        form.BackActionExecute();
        form.StringGrid1->viewport()->repaint();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// A fast hand with click editing on: pressed on a cell, carried 99 cells to
// the right in one move and let go. Each stroke is timed until the board is
// painted; -1 when a stroke did not paint its 100 cells.
double timeStrokes(TMainForm &form)
{
    BoardGrid &grid = *form.StringGrid1;
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int c, int r) {
        const QPoint at = grid.cellRect(c, r).center();
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    };
    form.ClearActionExecute();
    form.ActionClickEnableExecute();
    std::vector<double> ms;
    for (int row = 10; row < 30; ++row) {
        const int before = population(form.NewMatrix, form.boardSize());
        QElapsedTimer timer;
        timer.start();
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 5, row);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 104, row);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 104, row);
        grid.viewport()->repaint();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (population(form.NewMatrix, form.boardSize()) != before + 100)
            ms.back() = -1;
    }
    form.ActionClickEnableExecute();
    std::sort(ms.begin(), ms.end());
    return ms.front() < 0 ? -1 : ms[ms.size() / 2];
}

void runCase(TMainForm &form, Probe &probe, const Case &c, int seconds)
{
    form.Timer1->stop();
    form.ColCountSpinBox->setValue(180);
    form.RowCountSpinBox->setValue(100);
    form.Timer1SpinBox->setValue(1);
    form.InverseCheckBox->setChecked(c.allCells);
    vetrolia::Fomatrix_Random(form.Matrix, form.NewMatrix, {form.ColCount, form.RowCount}, form.Texts,
                              vetrolia::programRandom());
    (form.*c.command)();
    runFor(200); // settle: first paints, glyph caches

    const double rssStart = residentMegabytes();
    const quint64 steps0 = form.stepsComputed();
    const int ticks0 = form.allapotszamlalo;
    const quint64 paints0 = form.StringGrid1->paintCount();
    QElapsedTimer elapsed;
    elapsed.start();
    probe.start();
    form.Timer1->start();
    runFor(seconds * 1000);
    form.Timer1->stop();
    probe.stop();
    const double s = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    form.drainStepThreads();
    const double generations = static_cast<double>(form.stepsComputed() - steps0) / s;
    const double ticks = static_cast<double>(form.allapotszamlalo - ticks0) / s;
    const double paints = static_cast<double>(form.StringGrid1->paintCount() - paints0) / s;
    const double rssEnd = residentMegabytes();
    const std::size_t held = form.history().size();
    const double historyMegabytes = static_cast<double>(form.history().bytes()) / (1024.0 * 1024.0);
    const BackSteps back = timeBackSteps(form);
    const double stroke = timeStrokes(form);
    std::printf("%-7s %-6s %9.0f %9.0f %8.1f %10.2f %10.2f %9.1f %9.1f %8zu %8.1f %8.2f %8.2f %9.2f\n", c.mode,
                c.allCells ? "all" : "inner", generations, ticks, paints, probe.percentile(0.5),
                probe.percentile(0.99), rssStart, rssEnd, held, historyMegabytes, back.medianMs, back.maxMs, stroke);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    VetroliaApplication app(argc, argv);
    int seconds = 5, soak = 0, style = NoStyleBook;
    bool populationWindow = false;
    bool learningViews = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds")
            seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--soak")
            soak = std::max(0, std::atoi(argv[i + 1]));
        else if (option == "--visual-style")
            style = std::atoi(argv[i + 1]);
        else if (option == "--population-window")
            populationWindow = std::atoi(argv[i + 1]) != 0;
        else if (option == "--learning-views")
            learningViews = std::atoi(argv[i + 1]) != 0;
    }

    vetrolia::programRandom().seedFromClock();
    std::unique_ptr<TMainForm> form = createApplicationWindows();
    form->chooseStyleBook(style);
    form->showNormal();
    form->resize(1900, 1040);
    // Strokes paint only while the board has the keyboard, as clicks do.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    form->StringGrid1->setFocus();
    if (populationWindow)
        form->PopulationActionExecute();
    if (learningViews) {
        form->action(QStringLiteral("NeighboursAction"))->trigger();
        form->action(QStringLiteral("NextGenerationAction"))->trigger();
    }
    QElapsedTimer clock;
    clock.start();
    Probe probe(clock);

    std::printf("platform: %s, %d s per case, style: %s, population window: %s, learning views: %s\n",
                qPrintable(QGuiApplication::platformName()), seconds,
                isStyleBook(style) ? StyleBooks[style].styleName : "none", populationWindow ? "open" : "closed",
                learningViews ? "on" : "off");
    std::printf("%-7s %-6s %9s %9s %8s %10s %10s %9s %9s %8s %8s %8s %8s %9s\n", "mode", "step", "gen/s",
                "ticks/s", "paint/s", "probe p50", "probe p99", "RSS0 MB", "RSS1 MB", "held", "hist MB", "back ms",
                "back max", "stroke ms");
    const Case cases[] = {{"colour", &TMainForm::ColorActionExecute, false},
                          {"colour", &TMainForm::ColorActionExecute, true},
                          {"digits", &TMainForm::BinActionExecute, false},
                          {"digits", &TMainForm::BinActionExecute, true},
                          {"chess", &TMainForm::ActionChessExecute, false},
                          {"chess", &TMainForm::ActionChessExecute, true},
                          {"emoji", &TMainForm::ActionSmileExecute, false},
                          {"emoji", &TMainForm::ActionSmileExecute, true}};
    for (const Case &c : cases)
        runCase(*form, probe, c, seconds);
    if (soak > 0) {
        std::printf("soak (%d s):\n", soak);
        runCase(*form, probe, cases[0], soak);
    }
    if (learningViews) {
        form->Timer1->stop();
        form->ColorActionExecute();
        QApplication::processEvents();
        const auto medianPaint = [&form] {
            std::vector<double> ms;
            for (int i = 0; i < 30; ++i) {
                QElapsedTimer paint;
                paint.start();
                form->StringGrid1->viewport()->repaint();
                ms.push_back(paint.nsecsElapsed() / 1e6);
            }
            std::sort(ms.begin(), ms.end());
            return ms[ms.size() / 2];
        };
        const double with = medianPaint();
        form->action(QStringLiteral("NeighboursAction"))->trigger();
        form->action(QStringLiteral("NextGenerationAction"))->trigger();
        const double without = medianPaint();
        std::printf("timer stopped, colour, full paint: %.2f ms with the learning views, %.2f ms without\n", with,
                    without);
    }
    form->close();
    form.reset();
    return 0;
}
