/*
 * Turns PNG and GIF bytes held in memory into RGB pixels through libpng and giflib, and draws the
 * picture a board should give, so that the two can be compared. Both decoders read through a
 * callback that copies from the caller's string and advances an offset, so the string has to
 * outlive the read. Failures come back as text in the result's error field and are not thrown. The
 * comparison reports the first mismatch as readable text.
 */
#include "ImageReading.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace vetrolia {

// Each pixel is worked out on its own from its coordinates. With lines, 3 columns of 4 pixels make
// a width of 13: x = 0, 4, 8 and 12 are lines, and the extra pixel closes the right edge. The line
// test has to come before the board lookup, since x = 12 would otherwise ask for column 3, one
// past the last.
RgbPicture expectedPicture(const FOMATRIX &board, BoardSize size, int cellSize, const PictureColours &colours)
{
    const bool lines = cellSize >= GridLineCellSize;
    RgbPicture picture;
    picture.width = size.cols * cellSize + (lines ? 1 : 0);
    picture.height = size.rows * cellSize + (lines ? 1 : 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (lines && (x % cellSize == 0 || y % cellSize == 0))
                picture.pixels.push_back(colours.lines);
            else
                picture.pixels.push_back(board.alive(x / cellSize, y / cellSize) ? colours.live : colours.dead);
        }
    return picture;
}

std::string firstDifference(const RgbPicture &actual, const RgbPicture &expected)
{
    // Sizes are compared first because the loop below reads both pictures at the same coordinates,
    // bounded by the size of the actual one.
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", expected " +
               std::to_string(expected.width) + " x " + std::to_string(expected.height);
    const auto text = [](Rgb c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    };
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!(actual.at(x, y) == expected.at(x, y)))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + text(actual.at(x, y)) +
                       ", expected " + text(expected.at(x, y));
    return "";
}

namespace {

struct PngSource {
    const std::string &bytes;
    std::size_t offset = 0;
    std::string error;
};

// The offset never passes the size, so the subtraction cannot wrap. png_error does not return, so
// a short source never reaches the copy.
void readPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (source->bytes.size() - source->offset < length)
        png_error(png, "the PNG ends early");
    std::memcpy(data, source->bytes.data() + source->offset, length);
    source->offset += length;
}

// libpng requires that its error handler does not return. The message is stored before the jump,
// which lands in the setjmp of decodePng and makes that return false.
[[noreturn]] void pngReadFailed(png_structp png, png_const_charp message)
{
    static_cast<PngSource *>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// The buffer and the sizes belong to the caller, so a jump out of libpng skips no destructor here
// and the caller can still free the read structs.
bool decodePng(png_structp png, png_infop info, std::vector<std::uint8_t> &rgb, png_uint_32 &width,
               png_uint_32 &height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // Whatever the depth and colour type, hand back 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    // Alpha is dropped, not blended, so a transparent pixel keeps its stored colour.
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // Three bytes a pixel, rows without padding: at width 5, row 2 starts at byte 30. This holds
    // only because the conversions above were applied by png_read_update_info.
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3, nullptr);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

DecodedPng readPng(const std::string &bytes)
{
    DecodedPng decoded;
    PngSource source{bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngReadFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &source, readPngBytes);
    std::vector<std::uint8_t> rgb;
    png_uint_32 width = 0, height = 0;
    if (decodePng(png, info, rgb, width, height)) {
        decoded.picture.width = static_cast<int>(width);
        decoded.picture.height = static_cast<int>(height);
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            decoded.picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    } else {
        decoded.error = source.error;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

namespace {

struct GifSource {
    const std::string &bytes;
    std::size_t offset = 0;
};

// At the end of the data it returns fewer bytes than asked for, which giflib takes as a failed
// read.
int readGifBytes(GifFileType *gif, GifByteType *data, int length)
{
    auto *source = static_cast<GifSource *>(gif->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(length), source->bytes.size() - source->offset);
    std::memcpy(data, source->bytes.data() + source->offset, count);
    source->offset += count;
    return static_cast<int>(count);
}

// The name and its data are stored as neighbouring blocks, hence the look at pairs. The data is a
// 1 followed by the loop count, low byte first: 1, 0, 0 loops forever, while 1, 5, 0 stops after a
// count of 5.
bool isLoopForever(const SavedImage &image)
{
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock &block = image.ExtensionBlocks[i];
        const ExtensionBlock &next = image.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1 &&
            next.Bytes[1] == 0 && next.Bytes[2] == 0)
            return true;
    }
    return false;
}

} // namespace

DecodedGif readGif(const std::string &bytes)
{
    DecodedGif decoded;
    decoded.version = bytes.substr(0, 6);
    GifSource source{bytes};
    int code = 0;
    GifFileType *gif = DGifOpen(&source, readGifBytes, &code);
    if (!gif) {
        decoded.error = GifErrorString(code);
        return decoded;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        decoded.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, nullptr);
        return decoded;
    }
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    // One canvas is carried through all frames, so pixels a frame leaves alone keep what earlier
    // frames drew. Disposal modes are recorded but not acted on.
    RgbPicture canvas{gif->SWidth, gif->SHeight,
                      std::vector<Rgb>(static_cast<std::size_t>(gif->SWidth) * gif->SHeight)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        decoded.loopsForever = decoded.loopsForever || isLoopForever(image);
        DecodedFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        GraphicsControlBlock control;
        // Without a graphics control block this stays a value no pixel index can equal, so every
        // pixel is drawn.
        int transparent = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            transparent = control.TransparentColor;
        }
        // A frame's own colour table takes precedence over the shared one; the result is null if
        // neither exists.
        const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int index = image.RasterBits[y * frame.width + x];
                const int cx = frame.left + x, cy = frame.top + y;
                // A bad pixel is skipped and decoding goes on, so frames are returned along with
                // the error, which names the last frame affected. On a screen 4 wide, a frame at
                // left 2 with width 3 fails at x = 2.
                if (!map || index >= map->ColorCount || cx >= canvas.width || cy >= canvas.height) {
                    decoded.error = "frame " + std::to_string(i) + " has a pixel outside the screen or the table";
                    continue;
                }
                if (index == transparent)
                    continue; // the frame before shows through
                const GifColorType colour = map->Colors[index];
                canvas.pixels[static_cast<std::size_t>(cy) * canvas.width + cx] = {colour.Red, colour.Green,
                                                                                    colour.Blue};
            }
        frame.canvas = canvas;
        decoded.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, nullptr);
    return decoded;
}

} // namespace vetrolia
