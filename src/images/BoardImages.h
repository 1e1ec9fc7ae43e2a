// Pictures and animations of the board, drawn from the cells alone.
//
// A picture gives each visible cell a square of cellSize pixels: live cells
// in one colour, dead cells in another, and from GridLineCellSize up a line
// of one pixel between cells in a third. The lines are the left column and
// the top row of each cell's square, and one more column and row close the
// right and bottom edges, so a picture with lines is cols * cellSize + 1
// pixels wide (cols * cellSize without).
//
// The window ("Kép mentése…", "Animáció mentése…") and the tool (--png,
// --gif) draw the same way; only the colours differ, the window taking its
// style's board and the tool the plain look of a first start. The encoders
// return the file's bytes; the callers write them atomically through
// storage/FileIO, so a failed or cancelled write leaves no file behind.
//
// An animation is the board as it stands, then one frame per generation,
// computed on a stepper of its own: the caller's board, counter and history
// are never touched. After its first frame a GIF stores only the rectangle
// of cells that changed since the frame before.
#pragma once

#include "core/Board.h"
#include "core/GenerationStep.h"
#include "core/Rule.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vetrolia {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct PictureColours {
    Rgb live;
    Rgb dead;
    Rgb lines;
};

// The first start's look without a style: colour 1 of the default cell
// colours on the plain dark board with its lines.
PictureColours plainPictureColours();

inline constexpr int MinPictureCellSize = 1;
inline constexpr int MaxPictureCellSize = 40;
// Cells this large or larger get grid lines.
inline constexpr int GridLineCellSize = 4;

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize &, const PictureSize &) = default;
};

// Precondition: MinPictureCellSize <= cellSize <= MaxPictureCellSize.
PictureSize pictureSize(BoardSize size, int cellSize);

// A file's content, or why it could not be made (the image library's words).
struct EncodedImage {
    std::string bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

// The visible board as a PNG.
EncodedImage encodeBoardPng(const FOMATRIX &board, BoardSize size, int cellSize, const PictureColours &colours);

inline constexpr int MaxAnimationFrames = 10000;
inline constexpr int DefaultAnimationFrames = 100;
// GIF counts delays in hundredths of a second: the delay is rounded to them.
inline constexpr int MinFrameDelayMs = 10;
inline constexpr int MaxFrameDelayMs = 10000;
inline constexpr int DefaultFrameDelayMs = 50;

struct AnimationRequest {
    BoardSize size;
    int cellSize = 4;
    int frames = DefaultAnimationFrames; // 1..MaxAnimationFrames, the board as it stands counted
    int delayMs = DefaultFrameDelayMs;
    PictureColours colours;
    StepVariant variant = StepVariant::Inner;
    LifeRule rule = ConwaysLife;
};

// Called after each frame with the number of frames done; returning false
// abandons the animation.
using AnimationProgress = std::function<bool(int framesDone)>;

// The animation as a looping GIF, or nothing when progress abandoned it.
// Frame k is the board after k generations, as runGenerations computes them.
// When lastBoard is given it receives the last frame's board: board's cells
// with the computed ones replaced, as PackedStepper::store leaves them.
std::optional<EncodedImage> encodeBoardAnimation(const FOMATRIX &board, const AnimationRequest &request,
                                                 const AnimationProgress &progress = {},
                                                 FOMATRIX *lastBoard = nullptr);

} // namespace vetrolia
