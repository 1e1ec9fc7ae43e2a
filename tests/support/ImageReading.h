// Reading the program's pictures back with the image libraries themselves,
// and drawing what they should show one pixel at a time, for the tests of
// the pictures and of the tool that writes them.
#pragma once

#include "images/BoardImages.h"

#include <string>
#include <vector>

namespace vetrolia {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // rows top to bottom

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    friend bool operator==(const RgbPicture &, const RgbPicture &) = default;
};

// What a picture of the board must show, pixel by pixel: with lines every
// pixel column and row at a multiple of the cell size is a line.
RgbPicture expectedPicture(const FOMATRIX &board, BoardSize size, int cellSize, const PictureColours &colours);

// The first pixel where two pictures differ, "" when they are alike.
std::string firstDifference(const RgbPicture &actual, const RgbPicture &expected);

struct DecodedPng {
    RgbPicture picture;
    std::string error; // libpng's, when the bytes are no PNG
};
DecodedPng readPng(const std::string &bytes);

struct DecodedFrame {
    int left = 0, top = 0, width = 0, height = 0; // the sub-image stored
    int delay = -1;                               // hundredths; -1 without a graphics control block
    int disposal = -1;
    RgbPicture canvas; // the screen once this frame is drawn over the ones before
};

struct DecodedGif {
    std::string version; // "GIF87a" or "GIF89a"
    int width = 0, height = 0;
    bool loopsForever = false; // a NETSCAPE2.0 block with a loop count of 0
    std::vector<DecodedFrame> frames;
    std::string error;
};
DecodedGif readGif(const std::string &bytes);

} // namespace vetrolia
