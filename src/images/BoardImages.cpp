#include "images/BoardImages.h"

#include "core/Colours.h"
#include "core/PackedStepper.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <span>
#include <vector>

namespace vetrolia {
namespace {

// The pictures are indexed: one byte per pixel, naming an entry of this table.
// An animation's later frames leave the pixels that did not change
// transparent, so the frame before shows through them; long runs of one
// index are what GIF's compression packs best.
enum PixelIndex : std::uint8_t { DeadPixel = 0, LivePixel = 1, LinePixel = 2, UnchangedPixel = 3 };
constexpr int PaletteEntries = 3;

Rgb rgbOf(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::array<Rgb, PaletteEntries> paletteOf(const PictureColours &colours)
{
    return {colours.dead, colours.live, colours.lines};
}

bool hasLines(int cellSize) { return cellSize >= GridLineCellSize; }

// A rectangle of pixels: columns x..x+width-1, rows y..y+height-1.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws the rectangle's rows one at a time into a buffer of its width. All
// pixel rows inside one row of cells are alike, so a row is drawn only when
// the row of cells changes or a grid line starts or ends. Given the board
// shown before, only the cells that changed since are drawn; the rest of the
// rectangle, the lines included, is UnchangedPixel.
class RowPainter {
public:
    RowPainter(const FOMATRIX &board, int cellSize, PixelRect rect, const FOMATRIX *before = nullptr)
        : board_(board), before_(before), cellSize_(cellSize), lines_(hasLines(cellSize)), rect_(rect),
          row_(static_cast<std::size_t>(rect.width))
    {
    }

    // Pixel row y of the picture, rect.y <= y < rect.y + rect.height.
    std::span<std::uint8_t> row(int y)
    {
        const int cellRow = y / cellSize_;
        const bool line = lines_ && y % cellSize_ == 0;
        if (cellRow != drawnCellRow_ || line != drawnLine_) {
            draw(cellRow, line);
            drawnCellRow_ = cellRow;
            drawnLine_ = line;
        }
        return row_;
    }

private:
    void draw(int cellRow, bool line)
    {
        const PixelIndex linePixel = before_ ? UnchangedPixel : LinePixel;
        if (line) {
            std::fill(row_.begin(), row_.end(), linePixel);
            return;
        }
        int col = rect_.x / cellSize_;
        int within = rect_.x % cellSize_;
        for (std::uint8_t &pixel : row_) {
            // A line pixel reads no cell: the closing line stands right of
            // the last column, where the board has none.
            if (lines_ && within == 0) {
                pixel = linePixel;
            } else {
                const bool live = board_.alive(col, cellRow);
                pixel = before_ && before_->alive(col, cellRow) == live ? UnchangedPixel
                        : live                                           ? LivePixel
                                                                         : DeadPixel;
            }
            if (++within == cellSize_) {
                within = 0;
                ++col;
            }
        }
    }

    const FOMATRIX &board_;
    const FOMATRIX *before_;
    int cellSize_;
    bool lines_;
    PixelRect rect_;
    std::vector<std::uint8_t> row_;
    int drawnCellRow_ = -1;
    bool drawnLine_ = false;
};

// ---- PNG ------------------------------------------------------------------------------

void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

void flushNothing(png_structp) {}

// libpng's errors end in a jump back to encodeBoardPng with the message kept.
[[noreturn]] void pngFailed(png_structp png, png_const_charp message)
{
    *static_cast<std::string *>(png_get_error_ptr(png)) = message && *message ? message : "PNG error";
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

// The part of the PNG writer between setjmp and a possible longjmp: nothing
// here owns anything the jump would have to release.
bool writePng(png_structp png, png_infop info, PictureSize size, const std::array<Rgb, PaletteEntries> &palette,
              RowPainter &painter)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Three colours fit in two bits a pixel; libpng packs the bytes we hand it.
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height), 2,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color entries[PaletteEntries];
    for (int i = 0; i < PaletteEntries; ++i)
        entries[i] = {palette[i].red, palette[i].green, palette[i].blue};
    png_set_PLTE(png, info, entries, PaletteEntries);
    // Filters do not help indexed pictures; without them zlib sees the runs of cells.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < size.height; ++y)
        png_write_row(png, painter.row(y).data());
    png_write_end(png, info);
    return true;
}

// ---- GIF ------------------------------------------------------------------------------

int appendGifBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<std::string *>(gif->UserData)->append(reinterpret_cast<const char *>(data),
                                                      static_cast<std::size_t>(length));
    return length;
}

std::string gifError(int code)
{
    const char *text = GifErrorString(code);
    return text ? text : "GIF error " + std::to_string(code);
}

int delayHundredths(int delayMs) { return std::max(1, (delayMs + 5) / 10); }

// An open giflib encoder; closing writes the trailer and frees the encoder.
class GifWriter {
public:
    GifWriter()
    {
        int code = 0;
        gif_ = EGifOpen(&output_, appendGifBytes, &code);
        if (!gif_)
            error_ = gifError(code);
    }
    ~GifWriter()
    {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }
    GifWriter(const GifWriter &) = delete;
    GifWriter &operator=(const GifWriter &) = delete;

    bool ok() const { return error_.empty(); }
    const std::string &error() const { return error_; }

    void start(PictureSize size, const std::array<Rgb, PaletteEntries> &palette)
    {
        if (!ok())
            return;
        // The table's length must be a power of two: three colours and the
        // unchanged pixels' entry, which is never shown.
        GifColorType colours[4] = {};
        for (int i = 0; i < PaletteEntries; ++i)
            colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
        ColorMapObject *map = GifMakeMapObject(4, colours);
        if (!map) {
            error_ = gifError(E_GIF_ERR_NOT_ENOUGH_MEM);
            return;
        }
        EGifSetGifVersion(gif_, true);
        const int result = EGifPutScreenDesc(gif_, size.width, size.height, 2, DeadPixel, map);
        GifFreeMapObject(map);
        if (!check(result))
            return;
        // NETSCAPE2.0: loop forever (a count of 0).
        static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE)) &&
            check(EGifPutExtensionBlock(gif_, sizeof application, application)) &&
            check(EGifPutExtensionBlock(gif_, sizeof loop, loop)) && check(EGifPutExtensionTrailer(gif_));
    }

    // Each frame is drawn over the one before and stays; where the frame
    // has unchanged pixels, the one before shows through.
    void frame(PixelRect rect, int delay, RowPainter &painter, bool unchangedPixels)
    {
        if (!ok())
            return;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = unchangedPixels ? UnchangedPixel : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (!check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension)) ||
            !check(EGifPutImageDesc(gif_, rect.x, rect.y, rect.width, rect.height, false, nullptr)))
            return;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            if (!check(EGifPutLine(gif_, painter.row(y).data(), rect.width)))
                return;
    }

    // The file's bytes, or the error that stopped it.
    EncodedImage finish()
    {
        EncodedImage image;
        if (ok()) {
            int code = 0;
            const int result = EGifCloseFile(gif_, &code);
            gif_ = nullptr;
            if (result == GIF_ERROR)
                error_ = gifError(code);
        }
        image.error = error_;
        if (image.ok())
            image.bytes = std::move(output_);
        return image;
    }

private:
    bool check(int result)
    {
        if (result == GIF_ERROR && ok())
            error_ = gifError(gif_->Error);
        return result != GIF_ERROR;
    }

    std::string output_;
    GifFileType *gif_ = nullptr;
    std::string error_;
};

// The cells of the visible board that differ between two generations, as the
// pixels that show them (their grid lines never change), or nothing.
std::optional<PixelRect> changedPixels(const FOMATRIX &before, const FOMATRIX &after, BoardSize size, int cellSize)
{
    int firstCol = size.cols, lastCol = -1, firstRow = size.rows, lastRow = -1;
    for (int c = 0; c < size.cols; ++c) {
        const std::uint8_t *a = before.column(c);
        const std::uint8_t *b = after.column(c);
        if (std::memcmp(a, b, static_cast<std::size_t>(size.rows)) == 0)
            continue;
        firstCol = std::min(firstCol, c);
        lastCol = c;
        int r = 0;
        while (a[r] == b[r])
            ++r;
        firstRow = std::min(firstRow, r);
        r = size.rows - 1;
        while (a[r] == b[r])
            --r;
        lastRow = std::max(lastRow, r);
    }
    if (lastCol < 0)
        return std::nullopt;
    const int line = hasLines(cellSize) ? 1 : 0;
    return PixelRect{firstCol * cellSize + line, firstRow * cellSize + line,
                     (lastCol - firstCol + 1) * cellSize - line, (lastRow - firstRow + 1) * cellSize - line};
}

} // namespace

PictureColours plainPictureColours()
{
    return {rgbOf(DefaultCellColours[1]), rgbOf(PlainBoardRgb), rgbOf(PlainBoardLineRgb)};
}

PictureSize pictureSize(BoardSize size, int cellSize)
{
    const int line = hasLines(cellSize) ? 1 : 0;
    return {size.cols * cellSize + line, size.rows * cellSize + line};
}

EncodedImage encodeBoardPng(const FOMATRIX &board, BoardSize size, int cellSize, const PictureColours &colours)
{
    EncodedImage image;
    const PictureSize picture = pictureSize(size, cellSize);
    RowPainter painter(board, cellSize, {0, 0, picture.width, picture.height});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &image.error, pngFailed, pngWarned);
    if (!png) {
        image.error = "cannot start the PNG encoder";
        return image;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        image.error = "cannot start the PNG encoder";
        return image;
    }
    png_set_write_fn(png, &image.bytes, appendPngBytes, flushNothing);
    if (!writePng(png, info, picture, paletteOf(colours), painter))
        image.bytes.clear();
    png_destroy_write_struct(&png, &info);
    return image;
}

std::optional<EncodedImage> encodeBoardAnimation(const FOMATRIX &board, const AnimationRequest &request,
                                                 const AnimationProgress &progress, FOMATRIX *lastBoard)
{
    const PictureSize picture = pictureSize(request.size, request.cellSize);
    const int delay = delayHundredths(request.delayMs);
    GifWriter gif;
    gif.start(picture, paletteOf(request.colours));

    // Two generations: the one last drawn and the one to draw. Both start as
    // the whole board, so the cells the stepper leaves alone stay as given.
    std::array<FOMATRIX, 2> boards{board, board};
    int shown = 0;
    {
        RowPainter painter(board, request.cellSize, {0, 0, picture.width, picture.height});
        gif.frame({0, 0, picture.width, picture.height}, delay, painter, false);
    }
    if (progress && !progress(1))
        return std::nullopt;

    PackedStepper stepper(request.variant, request.size, PackedStepper::Hashing::Off, request.rule);
    stepper.load(board);
    for (int k = 1; k < request.frames && gif.ok(); ++k) {
        stepper.step();
        FOMATRIX &next = boards[1 - shown];
        stepper.store(next);
        // A generation like the last is still a frame of its own, so every
        // generation keeps its time: one pixel drawn again.
        const PixelRect rect = changedPixels(boards[shown], next, request.size, request.cellSize)
                                   .value_or(PixelRect{0, 0, 1, 1});
        RowPainter painter(next, request.cellSize, rect, &boards[shown]);
        gif.frame(rect, delay, painter, true);
        shown = 1 - shown;
        if (progress && !progress(k + 1))
            return std::nullopt;
    }
    if (lastBoard)
        *lastBoard = boards[shown];
    return gif.finish();
}

} // namespace vetrolia
