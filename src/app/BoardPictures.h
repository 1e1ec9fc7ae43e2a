// Pictures and animations of the board from the window: "Kép mentése…" (a
// PNG of the board as it stands) and "Animáció mentése…" (a looping GIF of
// the next generations).
//
// Each asks for the file in a save dialog that carries the picture's options
// below the file list (the cell size; the frames and their delay), so one
// dialog does it all. The picture is drawn from the cells in the board's own
// colours (colour 1 for live cells, the style's board and lines), not taken
// from the screen.
//
// An animation is computed on a thread of its own from a copy of the board,
// behind a progress dialog with "Mégse": the window goes on running and
// painting, and its boards, counter and history are never touched. The file
// is written only once every frame is done, so a cancelled or failed
// animation leaves no file behind.
#pragma once

#include "images/BoardImages.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QFileDialog;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace vetrolia {

class Desktop;

// Asks for a name and a cell size (defaultCellSize at first) and writes the
// visible board there as a PNG.
void saveBoardPicture(const FOMATRIX &board, BoardSize size, const PictureColours &colours, int defaultCellSize,
                      Desktop &desktop, QWidget *window);

// One animation at a time, owned by the window. Destroying it abandons an
// animation in progress and waits for its thread, which never waits for the
// window.
class BoardAnimation : public QObject {
    Q_OBJECT

public:
    explicit BoardAnimation(QWidget *window);
    ~BoardAnimation() override;

    // Asks for a name, the frames, their delay and the cell size
    // (defaultCellSize at first), then computes the animation from board.
    // The request's size, colours, variant and rule are the window's; its
    // frames, delay and cell size are replaced by the user's choice. Does
    // nothing while an animation is in progress.
    void start(const FOMATRIX &board, AnimationRequest request, int defaultCellSize, Desktop &desktop);
    bool running() const { return thread_ != nullptr; }
    // As the progress dialog's "Mégse" does; closing the window does it too.
    // A cancelled animation writes no file, even one whose frames are done.
    void cancel();

signals:
    // The animation ended: written, cancelled or failed (the failure shown).
    void finished();

private:
    void showProgress();
    void complete();

    QWidget *window_;
    Desktop *desktop_ = nullptr; // the one start() was given, while an animation runs
    QThread *thread_ = nullptr;
    QProgressDialog *progress_ = nullptr;
    QTimer *progressTimer_ = nullptr;
    QString fileName_;
    int frames_ = 0;
    std::atomic<int> framesDone_{0};
    std::atomic<bool> cancelled_{false};
    std::optional<EncodedImage> result_;
};

} // namespace vetrolia
