#include "app/BoardPictures.h"

#include "app/Desktop.h"
#include "app/FileCommands.h"
#include "app/FileWriting.h"
#include "app/LocalFiles.h"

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

#include <functional>

namespace vetrolia {

namespace {

// How often the progress dialog looks at the frames done.
constexpr int ProgressMilliseconds = 100;
// Fast animations finish before a dialog would only flash up.
constexpr int ProgressDelayMilliseconds = 400;
constexpr int StatusMilliseconds = 10'000;

QSpinBox *addSpinBox(QHBoxLayout &row, QWidget *parent, const char *name, const QString &label, int minimum,
                     int maximum, int value, const QString &suffix)
{
    auto *text = new QLabel(label, parent);
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    text->setBuddy(box);
    row.addWidget(text);
    row.addWidget(box);
    row.addSpacing(12);
    return box;
}

// A save dialog of Qt's own (the platform's may not take extra controls),
// with a row of options below its file type.
QFileDialog &pictureDialog(QWidget *window, const char *name, const QString &title, const QString &filter,
                           const QString &suffix, const std::function<void(QHBoxLayout &, QWidget *)> &addOptions)
{
    auto *dialog = window->findChild<QFileDialog *>(QLatin1String(name));
    if (dialog)
        return *dialog;
    dialog = new QFileDialog(window, title);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    auto *options = new QWidget(dialog);
    auto *row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    addOptions(*row, options);
    row->addStretch();
    // Qt's own file dialog lays itself out on a grid: the options take a row
    // of their own below everything else.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
    else
        dialog->layout()->addWidget(options);
    return *dialog;
}

QSpinBox &spinBox(QFileDialog &dialog, const char *name)
{
    return *dialog.findChild<QSpinBox *>(QLatin1String(name));
}

QFileDialog &boardPictureDialog(QWidget *window)
{
    return pictureDialog(window, "PictureDialog", QStringLiteral("Kép mentése"), QStringLiteral("PNG kép (*.png)"),
                         QStringLiteral("png"), [](QHBoxLayout &row, QWidget *parent) {
                             addSpinBox(row, parent, "PictureCellSizeSpinBox", QStringLiteral("&Cellaméret:"),
                                        MinPictureCellSize, MaxPictureCellSize, MinPictureCellSize,
                                        QStringLiteral(" px"));
                         });
}

QFileDialog &animationDialog(QWidget *window)
{
    return pictureDialog(
        window, "AnimationDialog", QStringLiteral("Animáció mentése"), QStringLiteral("GIF animáció (*.gif)"),
        QStringLiteral("gif"), [](QHBoxLayout &row, QWidget *parent) {
            addSpinBox(row, parent, "AnimationFramesSpinBox", QStringLiteral("&Generációk:"), 1, MaxAnimationFrames,
                       DefaultAnimationFrames, QString());
            addSpinBox(row, parent, "AnimationDelaySpinBox", QStringLiteral("&Késleltetés:"), MinFrameDelayMs,
                       MaxFrameDelayMs, DefaultFrameDelayMs, QStringLiteral(" ms"));
            addSpinBox(row, parent, "AnimationCellSizeSpinBox", QStringLiteral("&Cellaméret:"), MinPictureCellSize,
                       MaxPictureCellSize, MinPictureCellSize, QStringLiteral(" px"));
        });
}

void showStatus(QWidget *window, const QString &text)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->statusBar()->showMessage(text, StatusMilliseconds);
}

} // namespace

void saveBoardPicture(const FOMATRIX &board, BoardSize size, const PictureColours &colours, int defaultCellSize,
                      Desktop &desktop, QWidget *window)
{
    QFileDialog &dialog = boardPictureDialog(window);
    QSpinBox &cellSize = spinBox(dialog, "PictureCellSizeSpinBox");
    cellSize.setValue(defaultCellSize);
    const QString name = chosenFileName(dialog, desktop, window);
    if (name.isEmpty())
        return;
    const QString shownName = QDir::toNativeSeparators(name);
    const EncodedImage picture = encodeBoardPng(board, size, cellSize.value(), colours);
    if (!picture.ok()) {
        desktop.showFailure(window, QStringLiteral("A kép elkészítése nem sikerült: %1\n%2")
                                        .arg(shownName, QString::fromStdString(picture.error)));
        return;
    }
    const IoResult written = writeFileFromWindow(window, name, picture.bytes);
    if (!written.ok()) {
        desktop.showFailure(window, QStringLiteral("A kép mentése nem sikerült: %1\n%2")
                                        .arg(shownName, fileProblemText(written)));
        return;
    }
    showStatus(window, QStringLiteral("A kép elkészült: %1").arg(shownName));
}

BoardAnimation::BoardAnimation(QWidget *window) : window_(window) {}

BoardAnimation::~BoardAnimation()
{
    if (!thread_)
        return;
    // The thread only reads its own copy of the board and checks the flag
    // after each frame, so this wait is short.
    cancelled_ = true;
    thread_->wait();
    delete thread_;
}

void BoardAnimation::start(const FOMATRIX &board, AnimationRequest request, int defaultCellSize, Desktop &desktop)
{
    if (running())
        return;
    QFileDialog &dialog = animationDialog(window_);
    spinBox(dialog, "AnimationCellSizeSpinBox").setValue(defaultCellSize);
    const QString name = chosenFileName(dialog, desktop, window_);
    if (name.isEmpty())
        return;
    request.frames = spinBox(dialog, "AnimationFramesSpinBox").value();
    request.delayMs = spinBox(dialog, "AnimationDelaySpinBox").value();
    request.cellSize = spinBox(dialog, "AnimationCellSizeSpinBox").value();

    desktop_ = &desktop;
    fileName_ = name;
    frames_ = request.frames;
    framesDone_ = 0;
    cancelled_ = false;
    result_.reset();
    thread_ = QThread::create([this, board, request] {
        result_ = encodeBoardAnimation(board, request, [this](int done) {
            framesDone_ = done;
            return !cancelled_;
        });
    });
    connect(thread_, &QThread::finished, this, &BoardAnimation::complete);
    showProgress();
    thread_->start(QThread::LowPriority);
}

void BoardAnimation::showProgress()
{
    progress_ = new QProgressDialog(QStringLiteral("Az animáció készül: %1").arg(QDir::toNativeSeparators(fileName_)),
                                    QStringLiteral("Mégse"), 0, frames_, window_);
    progress_->setObjectName(QStringLiteral("AnimationProgress"));
    progress_->setWindowTitle(QStringLiteral("Animáció mentése"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(ProgressDelayMilliseconds);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &BoardAnimation::cancel);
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

void BoardAnimation::cancel() { cancelled_ = true; }

void BoardAnimation::complete()
{
    delete progressTimer_;
    progressTimer_ = nullptr;
    delete progress_;
    progress_ = nullptr;
    thread_->deleteLater();
    thread_ = nullptr;

    const QString shownName = QDir::toNativeSeparators(fileName_);
    if (!result_) {
        showStatus(window_, QStringLiteral("Az animáció mentése megszakítva."));
    } else if (!result_->ok()) {
        desktop_->showFailure(window_, QStringLiteral("Az animáció elkészítése nem sikerült: %1\n%2")
                                           .arg(shownName, QString::fromStdString(result_->error)));
    } else if (const IoResult written = writeFileFromWindow(window_, fileName_, std::move(result_->bytes));
               !written.ok()) {
        desktop_->showFailure(window_, QStringLiteral("Az animáció mentése nem sikerült: %1\n%2")
                                           .arg(shownName, fileProblemText(written)));
    } else {
        showStatus(window_, QStringLiteral("Az animáció elkészült: %1 (%2 kép)").arg(shownName).arg(frames_));
    }
    result_.reset();
    desktop_ = nullptr;
    emit finished();
}

} // namespace vetrolia
