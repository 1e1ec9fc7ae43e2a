/*
 * Encodes boards as PNG pictures and GIF animations, reads the bytes back and compares sizes and
 * pixels with expectedPicture(). The PNG suite runs over pairs of board size and cell size; the
 * animation suite checks each frame against the board that generations() reaches by its own steps.
 * The remaining tests cover what later frames store, how delays are rounded, and how a progress
 * callback follows the encoding or stops it. Boards come from boardOf(), or from randomBoard()
 * with seeds fixed by the case, so a failure repeats.
 */
#include "ImageReading.h"
#include "images/BoardImages.h"

#include "core/GenerationStep.h"
#include "core/Random.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vetrolia {
namespace {

// Three colours no two channels of which agree, so a swapped entry shows.
const PictureColours Distinct{{0xF0, 0x20, 0x10}, {0x05, 0x30, 0xA0}, {0x70, 0xC0, 0x40}};

// A board from rows of '.' and 'O', top-left at (col, row).
FOMATRIX boardOf(const std::vector<std::string_view> &rows, int col = 0, int row = 0)
{
    // Writes just the cells that the rows cover; the rest stay as a new board has them. One row
    // "OOO" at (20, 10) sets (20, 10), (21, 10) and (22, 10).
    FOMATRIX board;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            board.set(col + c, row + r, rows[r][c] == 'O');
    return board;
}

// About half the cells live, the hidden ones too: they must not show.
FOMATRIX randomBoard(std::uint32_t seed)
{
    RandomGenerator random;
    random.seed(seed);
    FOMATRIX board;
    for (std::uint8_t &cell : board.cells)
        cell = static_cast<std::uint8_t>(random.Random(2));
    return board;
}

struct PictureCase {
    BoardSize size;
    int cellSize;
};

class BoardPng : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BoardPng, EveryPixelShowsItsCellOrLine)
{
    const auto [size, cellSize] = GetParam();
    const FOMATRIX board = randomBoard(static_cast<std::uint32_t>(size.cols * 100 + cellSize));
    for (const PictureColours &colours : {Distinct, plainPictureColours()}) {
        const EncodedImage png = encodeBoardPng(board, size, cellSize, colours);
        ASSERT_TRUE(png.ok()) << png.error;
        const DecodedPng decoded = readPng(png.bytes);
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ((PictureSize{decoded.picture.width, decoded.picture.height}), pictureSize(size, cellSize));
        EXPECT_EQ(firstDifference(decoded.picture, expectedPicture(board, size, cellSize, colours)), "");
    }
}

// The 31 x 27 board is taken at cell sizes 3 and 4, the last size without grid lines and the first
// with them.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardPng,
                         ::testing::Values(PictureCase{{180, 100}, 1}, PictureCase{{31, 27}, 3},
                                           PictureCase{{31, 27}, 4}, PictureCase{{113, 63}, 10},
                                           PictureCase{{30, 25}, 40}, PictureCase{{45, 26}, 7},
                                           PictureCase{{180, 100}, GridLineCellSize}));

// The widest board at every cell size: the closing line right of column 179
// stands where the board has no cells (two rows keep the pictures small).
std::vector<PictureCase> widestBoardCases()
{
    // Both ends of the cell size range are included. At 40 pixels a cell the two rows make a
    // picture of 7201 x 81.
    std::vector<PictureCase> cases;
    for (int cellSize = MinPictureCellSize; cellSize <= MaxPictureCellSize; ++cellSize)
        cases.push_back({{MaxCols, 2}, cellSize});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WidestBoard, BoardPng, ::testing::ValuesIn(widestBoardCases()));

// Without lines the width is columns times cell size, 30 x 3 = 90. With lines one more pixel
// closes the grid, so 30 x 4 + 1 = 121 wide and 25 x 4 + 1 = 101 high.
TEST(BoardPicture, LinesStartAtTheGridLineCellSize)
{
    EXPECT_EQ(pictureSize({30, 25}, GridLineCellSize - 1), (PictureSize{90, 75}));
    EXPECT_EQ(pictureSize({30, 25}, GridLineCellSize), (PictureSize{121, 101}));
    EXPECT_EQ(pictureSize({180, 100}, MaxPictureCellSize), (PictureSize{7201, 4001}));
}

// The generations a picture should show, one runStep each: the engine's
// step as the window runs it, not the stepper the animation uses.
std::vector<FOMATRIX> generations(const FOMATRIX &start, StepVariant variant, BoardSize size, LifeRule rule,
                                  int count)
{
    // Both boards start as the same generation. The context works on these two boards, so one
    // context carries the run from step to step, and newMatrix holds the newest generation after
    // each.
    FOMATRIX matrix = start, newMatrix = start;
    CellTexts texts;
    RandomGenerator random;
    StepContext ctx{matrix, newMatrix, texts, size, DisplayModes{}, false, random, rule};
    std::vector<FOMATRIX> boards{start};
    // The start counts as the first board: 12 boards take 11 steps, and a count of 1 takes none.
    while (static_cast<int>(boards.size()) < count) {
        runStep(variant, ctx);
        boards.push_back(newMatrix);
    }
    return boards;
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits. The frames include the starting board.
struct AnimationCase {
    const char *name;
    StepVariant variant;
    const char *rule;
    BoardSize size;
    int cellSize;
    int frames;
};

class BoardAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(BoardAnimation, FrameKShowsGenerationK)
{
    const AnimationCase &c = GetParam();
    const FOMATRIX start = randomBoard(static_cast<std::uint32_t>(c.size.cols + c.cellSize));
    AnimationRequest request;
    request.size = c.size;
    request.cellSize = c.cellSize;
    request.frames = c.frames;
    request.delayMs = 70;
    request.colours = Distinct;
    request.variant = c.variant;
    request.rule = *parseRule(c.rule).rule;
    FOMATRIX last;
    const std::optional<EncodedImage> gif = encodeBoardAnimation(start, request, {}, &last);
    ASSERT_TRUE(gif && gif->ok()) << (gif ? gif->error : "abandoned");

    const DecodedGif decoded = readGif(gif->bytes);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.version, "GIF89a");
    EXPECT_TRUE(decoded.loopsForever);
    EXPECT_EQ((PictureSize{decoded.width, decoded.height}), pictureSize(c.size, c.cellSize));
    ASSERT_EQ(static_cast<int>(decoded.frames.size()), c.frames);
    const std::vector<FOMATRIX> boards = generations(start, c.variant, c.size, request.rule, c.frames);
    // A later frame may store just part of the picture, so the comparison takes canvas, the
    // picture as it stands once the frame is drawn over the earlier ones.
    for (int k = 0; k < c.frames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const DecodedFrame &frame = decoded.frames[k];
        EXPECT_EQ(frame.delay, 7);
        EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
        EXPECT_EQ(firstDifference(frame.canvas, expectedPicture(boards[k], c.size, c.cellSize, Distinct)), "");
    }
    EXPECT_EQ(decoded.frames[0].width * decoded.frames[0].height, decoded.width * decoded.height)
        << "the first frame is the whole picture";
    EXPECT_EQ(last, boards.back()) << "all 18000 cells of the last frame's board";
}

// B36/S23 also gives birth on six neighbours, so that case can tell whether request.rule is
// followed. Cell sizes 4 and 5 draw lines, 1 and 2 do not.
INSTANTIATE_TEST_SUITE_P(
    Variants, BoardAnimation,
    ::testing::Values(AnimationCase{"InnerWithLines", StepVariant::Inner, "B3/S23", {31, 27}, 4, 12},
                      AnimationCase{"AllWithoutLines", StepVariant::All, "B3/S23", {30, 25}, 1, 12},
                      AnimationCase{"TorusHighLife", StepVariant::Torus, "B36/S23", {33, 25}, 5, 12},
                      AnimationCase{"TorusOneFrame", StepVariant::Torus, "B3/S23", {30, 25}, 4, 1},
                      AnimationCase{"WholeBoard", StepVariant::Inner, "B3/S23", {180, 100}, 2, 6},
                      AnimationCase{"WholeBoardWithLines", StepVariant::All, "B3/S23", {180, 100}, 4, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// After the first frame only the cells that changed are stored: a blinker's
// 3 x 3 cells, and a single pixel when nothing changed at all.
TEST(BoardAnimation, LaterFramesStoreOnlyWhatChanged)
{
    const BoardSize size{40, 30};
    AnimationRequest request;
    request.size = size;
    request.cellSize = 6;
    request.frames = 3;
    request.colours = Distinct;

    // The row at (20..22, 10) turns into the column at (21, 9..11) and back, so changes stay
    // within columns 20 to 22 and rows 9 to 11. At 6 pixels a cell that is x from 120 and y from
    // 54; the extra 1 on the far sides leaves room for the closing line.
    const DecodedGif blinker = readGif(encodeBoardAnimation(boardOf({"OOO"}, 20, 10), request)->bytes);
    ASSERT_EQ(blinker.frames.size(), 3u);
    for (int k = 1; k < 3; ++k) {
        const DecodedFrame &f = blinker.frames[k];
        EXPECT_GE(f.left, 20 * 6);
        EXPECT_GE(f.top, 9 * 6);
        EXPECT_LE(f.left + f.width, 23 * 6 + 1);
        EXPECT_LE(f.top + f.height, 12 * 6 + 1);
    }

    // A block is a still life: its later frames shrink to one pixel but are not dropped, which
    // keeps the count at 3.
    const DecodedGif block = readGif(encodeBoardAnimation(boardOf({"OO", "OO"}, 5, 5), request)->bytes);
    ASSERT_EQ(block.frames.size(), 3u);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(block.frames[k].width * block.frames[k].height, 1);
        EXPECT_EQ(block.frames[k].delay, block.frames[0].delay) << "a still frame keeps its time";
        EXPECT_EQ(block.frames[k].canvas, block.frames[0].canvas);
    }
}

TEST(BoardAnimation, DelayIsRoundedToHundredthsOfASecond)
{
    // Halves round up: 14 ms is 1.4 hundredths and gives 1, 15 ms is 1.5 and gives 2, and 996 ms
    // is 99.6 and gives 100.
    const struct {
        int ms;
        int hundredths;
    } cases[] = {{MinFrameDelayMs, 1}, {14, 1}, {15, 2}, {DefaultFrameDelayMs, 5}, {996, 100}, {MaxFrameDelayMs, 1000}};
    for (const auto &c : cases) {
        AnimationRequest request;
        request.size = {30, 25};
        request.frames = 2;
        request.delayMs = c.ms;
        const DecodedGif gif = readGif(encodeBoardAnimation(boardOf({"OOO"}, 3, 3), request)->bytes);
        ASSERT_EQ(gif.frames.size(), 2u);
        EXPECT_EQ(gif.frames[0].delay, c.hundredths) << c.ms << " ms";
        EXPECT_EQ(gif.frames[1].delay, c.hundredths) << c.ms << " ms";
    }
}

TEST(BoardAnimation, ProgressCountsFramesAndCanAbandon)
{
    AnimationRequest request;
    request.size = {30, 25};
    request.frames = 5;
    const FOMATRIX board = randomBoard(3);

    std::vector<int> reported;
    const auto all = encodeBoardAnimation(board, request, [&](int done) {
        reported.push_back(done);
        return true;
    });
    ASSERT_TRUE(all && all->ok());
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5}));

    reported.clear();
    // A live cell outside the visible 30 x 25 marks this board, so a write into it would show.
    FOMATRIX untouched = boardOf({"O"}, 100, 90);
    const FOMATRIX before = untouched;
    const auto abandoned = encodeBoardAnimation(
        board, request,
        [&](int done) {
            reported.push_back(done);
            // False on the third call ends the run, so 4 and 5 are not reported and the result is
            // an empty optional.
            return done < 3;
        },
        &untouched);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(untouched, before) << "an abandoned animation has no last board";
}

} // namespace
} // namespace vetrolia
