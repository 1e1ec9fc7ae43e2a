/*
 * Saves the board as a PNG picture or a GIF animation, each through a file dialog with its own
 * spin boxes. A picture is encoded and written in one go. An animation is encoded on a worker
 * thread from a copy of the board: start() reads the dialog and launches the thread, a timer
 * carries its frame count to a progress dialog, and complete() cleans up and writes the file once
 * the thread has finished. The two threads share framesDone_, cancelled_ and result_, and result_
 * is read only after the thread has ended.
 */
#include "app/BoardPictures.h"

#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <span>

namespace vetrolia {

namespace {

// How often the progress dialog looks at the frames done.
constexpr int ProgressMilliseconds = 100;
// Fast animations finish before a dialog would only flash up.
constexpr int ProgressDelayMilliseconds = 400;
// Passed to the status bar as a timeout, so its messages disappear by themselves after ten
// seconds.
constexpr int StatusMilliseconds = 10'000;

QString translated(const char *text) { return QCoreApplication::translate("BoardPictures", text); }

// A spin box below a picture dialog's file type, with its caption.
struct PictureOption {
    // The spin box's object name, by which it is found again later; its caption has the same name
    // with "Label" added.
    const char *name;
    // The untranslated text. It is looked up at each use of the dialog, so it must be marked for
    // translation in the same context as translated() uses.
    const char *label;
    int minimum;
    int maximum;
    // Applies only when the dialog is first made. The cell size is then replaced by the caller's
    // default at each use, while the frames and the delay keep what was last entered.
    int value;
    const char *suffix;
};

constexpr PictureOption PictureOptions[] = {
    {"PictureCellSizeSpinBox", QT_TRANSLATE_NOOP("BoardPictures", "&Cellaméret:"), MinPictureCellSize,
     MaxPictureCellSize, MinPictureCellSize, " px"},
};
constexpr PictureOption AnimationOptions[] = {
    {"AnimationFramesSpinBox", QT_TRANSLATE_NOOP("BoardPictures", "&Generációk:"), 1, MaxAnimationFrames,
     DefaultAnimationFrames, ""},
    {"AnimationDelaySpinBox", QT_TRANSLATE_NOOP("BoardPictures", "&Késleltetés:"), MinFrameDelayMs, MaxFrameDelayMs,
     DefaultFrameDelayMs, " ms"},
    {"AnimationCellSizeSpinBox", QT_TRANSLATE_NOOP("BoardPictures", "&Cellaméret:"), MinPictureCellSize,
     MaxPictureCellSize, MinPictureCellSize, " px"},
};

void addSpinBox(QHBoxLayout &row, QWidget *parent, const PictureOption &option)
{
    // The caption stays empty here and gets its text from pictureDialog. As its buddy, the box
    // takes the focus when the caption's "&" shortcut is pressed.
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(option.name) + QStringLiteral("Label"));
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(option.name));
    // The range goes before the value, because QSpinBox clamps to the range it has at that moment:
    // with its initial 0 to 99, a value of 250 would become 99.
    box->setRange(option.minimum, option.maximum);
    box->setValue(option.value);
    box->setSuffix(QLatin1String(option.suffix));
    text->setBuddy(box);
    row.addWidget(text);
    row.addWidget(box);
    row.addSpacing(12);
}

// A save dialog of Qt's own (the platform's may not take extra controls),
// with a row of options below its file type. Made once; its texts are set
// at each use, in the language in use then.
QFileDialog &pictureDialog(QWidget *window, const char *name, const char *title, const char *filter,
                           const QString &suffix, std::span<const PictureOption> options)
{
    // The window owns the dialog as its child, so later calls find it by name, with the folder and
    // options left from the last use.
    auto *dialog = window->findChild<QFileDialog *>(QLatin1String(name));
    if (!dialog) {
        dialog = new QFileDialog(window);
        dialog->setObjectName(QLatin1String(name));
        // Has to come before the layout is used below, since the grid that takes the option row
        // belongs to Qt's own dialog.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(suffix);
        auto *strip = new QWidget(dialog);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        for (const PictureOption &option : options)
            addSpinBox(*row, strip, option);
        row->addStretch();
        // Qt's own file dialog lays itself out on a grid: the options take a row
        // of their own below everything else.
        if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
            grid->addWidget(strip, grid->rowCount(), 0, 1, grid->columnCount());
        else
            dialog->layout()->addWidget(strip);
    }
    dialog->setWindowTitle(translated(title));
    // True on the first use and after a change of language; otherwise the filter is left alone.
    if (dialog->nameFilters() != QStringList(translated(filter)))
        dialog->setNameFilter(translated(filter));
    for (const PictureOption &option : options)
        dialog->findChild<QLabel *>(QLatin1String(option.name) + QStringLiteral("Label"))
            ->setText(translated(option.label));
    return *dialog;
}

QSpinBox &spinBox(QFileDialog &dialog, const char *name)
{
    // The result is dereferenced without a test, so the name must be one from the option table
    // this dialog was built with.
    return *dialog.findChild<QSpinBox *>(QLatin1String(name));
}

QFileDialog &boardPictureDialog(QWidget *window)
{
    return pictureDialog(window, "PictureDialog", QT_TRANSLATE_NOOP("BoardPictures", "Kép mentése"),
                         QT_TRANSLATE_NOOP("BoardPictures", "PNG kép (*.png)"), QStringLiteral("png"), PictureOptions);
}

QFileDialog &animationDialog(QWidget *window)
{
    return pictureDialog(window, "AnimationDialog", QT_TRANSLATE_NOOP("BoardPictures", "Animáció mentése"),
                         QT_TRANSLATE_NOOP("BoardPictures", "GIF animáció (*.gif)"), QStringLiteral("gif"),
                         AnimationOptions);
}

void showStatus(QWidget *window, const QString &text)
{
    // A window that is not a QMainWindow has no status bar, and the message is dropped.
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->statusBar()->showMessage(text, StatusMilliseconds);
}

} // namespace

// Asks for a name, encodes, then writes; each step that fails or is cancelled ends the call, and
// only a written file reaches the status message.
void saveBoardPicture(const FOMATRIX &board, BoardSize size, const PictureColours &colours, int defaultCellSize,
                      Desktop &desktop, QWidget *window)
{
    QFileDialog &dialog = boardPictureDialog(window);
    QSpinBox &cellSize = spinBox(dialog, "PictureCellSizeSpinBox");
    // Clamped to the box's range, so a default below MinPictureCellSize becomes that minimum.
    cellSize.setValue(defaultCellSize);
    const QString name = chosenFileName(dialog, desktop, window);
    if (name.isEmpty())
        return;
    const QString shownName = QDir::toNativeSeparators(name);
    // The whole picture is made in memory before the file is written, so a failed encoding leaves
    // an existing file of that name untouched.
    const EncodedImage picture = encodeBoardPng(board, size, cellSize.value(), colours);
    if (!picture.ok()) {
        desktop.showFailure(window,
                            QCoreApplication::translate("BoardPictures", "A kép elkészítése nem sikerült: %1\n%2")
                                .arg(shownName, QString::fromStdString(picture.error)));
        return;
    }
    const IoResult written = writeFileFromWindow(window, name, picture.bytes);
    if (!written.ok()) {
        desktop.showFailure(window, QCoreApplication::translate("BoardPictures", "A kép mentése nem sikerült: %1\n%2")
                                        .arg(shownName, fileProblemText(written)));
        return;
    }
    showStatus(window, QCoreApplication::translate("BoardPictures", "A kép elkészült: %1").arg(shownName));
}

BoardAnimation::BoardAnimation(QWidget *window) : window_(window) {}

BoardAnimation::~BoardAnimation()
{
    if (!thread_)
        return;
    // The thread only reads its own copy of the board and checks the flag
    // after each frame, so this wait is short.
    cancelled_ = true;
    // The thread's function uses members of this object, so it must have ended before they are
    // destroyed. Deleting a QThread that still runs would also abort the program.
    thread_->wait();
    delete thread_;
}

void BoardAnimation::start(const FOMATRIX &board, AnimationRequest request, int defaultCellSize, Desktop &desktop)
{
    // The members hold the state of a single run, so a second request during one is ignored.
    if (running())
        return;
    QFileDialog &dialog = animationDialog(window_);
    spinBox(dialog, "AnimationCellSizeSpinBox").setValue(defaultCellSize);
    const QString name = chosenFileName(dialog, desktop, window_);
    if (name.isEmpty())
        return;
    // The request is this function's own copy: the dialog fills in these three fields, and the
    // rest stays as the caller set it.
    request.frames = spinBox(dialog, "AnimationFramesSpinBox").value();
    request.delayMs = spinBox(dialog, "AnimationDelaySpinBox").value();
    request.cellSize = spinBox(dialog, "AnimationCellSizeSpinBox").value();

    // Kept as a pointer until complete(), so the desktop must outlive the run.
    desktop_ = &desktop;
    fileName_ = name;
    frames_ = request.frames;
    framesDone_ = 0;
    // Reset before the thread starts; a flag left over from a cancelled run would stop the new one
    // after its first frame.
    cancelled_ = false;
    result_.reset();
    // Board and request are captured by value, so the simulation may go on changing its own board
    // meanwhile. The inner callback publishes the number of frames done and returns false to stop
    // the encoding.
    thread_ = QThread::create([this, board, request] {
        result_ = encodeBoardAnimation(board, request, [this](int done) {
            framesDone_ = done;
            return !cancelled_;
        });
    });
    // The signal comes from the worker thread, so Qt queues the call and complete() runs in this
    // object's thread, where widgets may be touched. Connecting before the start means that even a
    // very short run is noticed.
    connect(thread_, &QThread::finished, this, &BoardAnimation::complete);
    showProgress();
    thread_->start(QThread::LowPriority);
}

void BoardAnimation::showProgress()
{
    progress_ = new QProgressDialog(
        QCoreApplication::translate("BoardPictures", "Az animáció készül: %1").arg(QDir::toNativeSeparators(fileName_)),
        QCoreApplication::translate("BoardPictures", "Mégse"), 0, frames_, window_);
    progress_->setObjectName(QStringLiteral("AnimationProgress"));
    progress_->setWindowTitle(QCoreApplication::translate("BoardPictures", "Animáció mentése"));
    progress_->setWindowModality(Qt::WindowModal);
    // With Qt's defaults the dialog would reset and hide itself on reaching the last frame, though
    // the run is over only when complete() has been called.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(ProgressDelayMilliseconds);
    // The minimum duration is counted from this first value.
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &BoardAnimation::cancel);
    // The worker may not touch widgets, so it only counts in framesDone_, and this timer brings
    // the count to the dialog.
    progressTimer_ = new QTimer(this);
    // The dialog is cancelled by its button, by Esc or by closing it.
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (progress_->wasCanceled())
            cancel();
        else
            progress_->setValue(framesDone_);
    });
    progressTimer_->start(ProgressMilliseconds);
}

// Only raises the flag: the worker sees it after the frame in hand, its thread finishes, and
// complete() then does the clearing up as after any other run.
void BoardAnimation::cancel() { cancelled_ = true; }

void BoardAnimation::complete()
{
    // The timer goes before the dialog, because its handler uses progress_.
    delete progressTimer_;
    progressTimer_ = nullptr;
    delete progress_;
    progress_ = nullptr;
    // From here on the destructor has no thread to wait for; the object itself is freed later by
    // the event loop.
    thread_->deleteLater();
    thread_ = nullptr;

    const QString shownName = QDir::toNativeSeparators(fileName_);
    // Cancelled after its last frame, the animation is still given up.
    if (!result_ || cancelled_) {
        showStatus(window_, QCoreApplication::translate("BoardPictures", "Az animáció mentése megszakítva."));
    } else if (!result_->ok()) {
        // The encoder ran to its end but reported an error, so nothing is written.
        desktop_->showFailure(
            window_, QCoreApplication::translate("BoardPictures", "Az animáció elkészítése nem sikerült: %1\n%2")
                         .arg(shownName, QString::fromStdString(result_->error)));
    } else if (const IoResult written = writeFileFromWindow(window_, fileName_, std::move(result_->bytes));
               !written.ok()) {
        desktop_->showFailure(window_,
                              QCoreApplication::translate("BoardPictures", "Az animáció mentése nem sikerült: %1\n%2")
                                  .arg(shownName, fileProblemText(written)));
    } else {
        showStatus(window_, QCoreApplication::translate("BoardPictures", "Az animáció elkészült: %1 (%2 kép)")
                                .arg(shownName)
                                .arg(frames_));
    }
    // Frees the encoded bytes, which can be large, instead of holding them until the next run.
    result_.reset();
    desktop_ = nullptr;
    // Comes last, when the thread, the result and the desktop are all cleared, so a handler of the
    // signal may start the next animation at once.
    emit finished();
}

} // namespace vetrolia
