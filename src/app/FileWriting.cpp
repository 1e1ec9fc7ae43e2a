#include "app/FileWriting.h"

#include "app/LocalFiles.h"
#include "storage/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace vetrolia {

namespace {

constexpr int ProgressSteps = 1000;

// How often the stall limit is checked; a limit below it is checked at once.
constexpr std::chrono::milliseconds StallCheckInterval{250};

QString waitingText(const QString &fileName, const StreamWrite &stream)
{
    return QCoreApplication::translate("FileWriting",
                                       "Írás ide: %1\nA fogadó fél még nem vett át mindent: %2 bájtból %3 ment át.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(stream.size())
        .arg(stream.written());
}

// Carries the stream on while the event loop turns, until it is written,
// fails, stalls or the user cancels it.
IoResult waitForReader(QWidget *parent, const QString &fileName, StreamWrite &stream,
                       std::chrono::milliseconds stallLimit)
{
    QEventLoop loop;
    std::optional<IoResult> outcome;
    const auto end = [&](IoResult result) {
        if (!outcome)
            outcome = std::move(result);
        loop.quit();
    };
    const auto interrupted = [&stream](FileProblem why) {
        return IoResult::interrupted(why, stream.written(), stream.size());
    };

    QProgressDialog progress(waitingText(fileName, stream), QCoreApplication::translate("FileWriting", "Mégse"), 0,
                             ProgressSteps, parent);
    progress.setWindowTitle(QCoreApplication::translate("FileWriting", "Írás"));
    // Every window waits: a second command must not start while this one is unfinished.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { end(interrupted(FileProblem::Cancelled)); });
    // A modal progress dialog turns the event loop as it shows progress.
    const auto showProgress = [&] {
        progress.setLabelText(waitingText(fileName, stream));
        progress.setValue(static_cast<int>(stream.written() * ProgressSteps / std::max<std::size_t>(stream.size(), 1)));
    };

    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QSocketNotifier writable(stream.descriptor(), QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, [&] {
        // Off while the step may close the descriptor it watches.
        writable.setEnabled(false);
        const std::size_t before = stream.written();
        IoResult result = stream.proceed();
        if (!result.ok() || stream.done()) {
            end(std::move(result));
            return;
        }
        if (stream.written() != before)
            sinceProgress.restart();
        showProgress();
        if (!outcome)
            writable.setEnabled(true);
    });
    QTimer stallCheck;
    stallCheck.setInterval(std::min(stallLimit, StallCheckInterval));
    QObject::connect(&stallCheck, &QTimer::timeout, &loop, [&] {
        if (sinceProgress.elapsed() >= stallLimit.count())
            end(interrupted(FileProblem::Stalled));
    });
    stallCheck.start();
    showProgress();
    if (!outcome)
        loop.exec();
    // Ended from outside (the program is quitting): the write did not finish.
    return outcome.value_or(interrupted(FileProblem::Cancelled));
}

} // namespace

IoResult writeFileFromWindow(QWidget *parent, const QString &fileName, std::string content,
                             std::chrono::milliseconds stallLimit)
{
    WriteStart start = startFileWrite(nativeFileName(fileName), std::move(content));
    if (!start.stream)
        return start.result;
    StreamWrite &stream = *start.stream;
    if (IoResult result = stream.proceed(); !result.ok() || stream.done())
        return result;
    return waitForReader(parent, fileName, stream, stallLimit);
}

} // namespace vetrolia
