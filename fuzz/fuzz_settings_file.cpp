// Fuzz target for the settings file: reading it, and editing it in place.
//
// Input: the whole input is the file's text, so the seeds are plain settings
// files. The other parameters (the screen, the values the window holds when it
// reads, the values it writes) come from a generator seeded with a hash of the
// input: they vary from input to input and repeat exactly for a saved crash.
// The generator favours the ends of each range, where off-by-one faults live.
// Properties, for every text:
//  - reading gives only values the window can hold: each in its range, or
//    the documented fallback; colours read in order, non-empty, each value
//    one trimmed line's worth, the unread ones kept as they were at start;
//  - writing values the window can hold and reading the result gives exactly
//    those values back, whatever the text held before and whatever the
//    reader holds at start;
//  - writing the same values over what was written changes no byte;
//  - nothing of the user's is lost: every line of the text is still there, in
//    order, unchanged; a line holding "=" may only have its value replaced.
#include "FuzzCheck.h"
#include "FuzzRandom.h"
#include "storage/SettingsFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vetrolia;

struct Picker {
    SplitMix random;

    int between(int low, int high)
    {
        const std::uint64_t r = random.next();
        if (r % 8 == 0)
            return low;
        if (r % 8 == 1)
            return high;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        return static_cast<int>(low + static_cast<std::int64_t>((r >> 3) % span));
    }
    // Just around a range, or anything at all.
    int around(int low, int high)
    {
        return random.next() % 2 == 0 ? between(low - 2, high + 2) : between(INT_MIN, INT_MAX);
    }
    bool coin() { return random.next() % 2 == 0; }
    std::uint32_t colour()
    {
        const std::uint64_t r = random.next();
        switch (r % 4) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        case 2:
            return static_cast<std::uint32_t>(r >> 40); // fewer digits than the writer pads to
        default:
            return static_cast<std::uint32_t>(r >> 32);
        }
    }
};

// The window never has a screen smaller than this or larger than 8K.
ScreenSize screenFrom(Picker &pick) { return {pick.between(640, 7680), pick.between(480, 4320)}; }

// Values the window can hold on this screen, i.e. the ones it writes.
Settings holdable(Picker &pick, ScreenSize screen)
{
    Settings s;
    s.Style = pick.between(0, StyleCount - 1);
    s.Mit = pick.between(0, 8);
    s.Top = pick.between(0, screen.height);
    s.Left = pick.between(-10, screen.width);
    // A screen too small for a larger window leaves only the smallest one.
    s.Width = screen.width > 1300 ? pick.between(1301, screen.width) : 1300;
    s.Height = screen.height > 760 ? pick.between(761, screen.height) : 760;
    s.ColCount = pick.between(30, 180);
    s.RowCount = pick.between(25, 100);
    s.RowHeight = pick.between(8, 40);
    s.CoWidth = pick.between(8, 40);
    s.Speed = pick.between(1, 250);
    s.InverseCheckBox = pick.coin();
    s.ActionProgramStart = pick.between(INT_MIN, INT_MAX);
    for (int i = 0; i < ColourCount; ++i) {
        s.LColorMainForm[i] = pick.colour();
        s.ColorString[i] = colorText(s.LColorMainForm[i]);
    }
    return s;
}

// What the reader may hold at start: anything, in range or not.
Settings anything(Picker &pick)
{
    static const std::string_view colourTexts[] = {"", "0", "FF00FFH", "not a colour"};
    Settings s;
    s.Style = pick.around(0, 8);
    s.Mit = pick.around(0, 8);
    s.Top = pick.around(0, 4320);
    s.Left = pick.around(-10, 7680);
    s.Width = pick.around(1300, 7680);
    s.Height = pick.around(760, 4320);
    s.ColCount = pick.around(30, 180);
    s.RowCount = pick.around(25, 100);
    s.RowHeight = pick.around(8, 40);
    s.CoWidth = pick.around(8, 40);
    s.Speed = pick.around(1, 250);
    s.InverseCheckBox = pick.coin();
    s.ActionProgramStart = pick.around(0, 3);
    for (int i = 0; i < ColourCount; ++i) {
        s.LColorMainForm[i] = pick.colour();
        s.ColorString[i] = colourTexts[pick.between(0, 3)];
    }
    return s;
}

bool within(int value, int low, int high) { return low <= value && value <= high; }

void checkReadIsHoldable(const SettingsReadResult &read, const Settings &atStart, ScreenSize screen)
{
    const Settings &s = read.settings;
    FUZZ_CHECK(within(s.ColCount, 30, 180));
    FUZZ_CHECK(within(s.RowCount, 25, 100));
    FUZZ_CHECK(within(s.RowHeight, 8, 40));
    FUZZ_CHECK(within(s.CoWidth, 8, 40));
    FUZZ_CHECK(within(s.Speed, 1, 250));
    FUZZ_CHECK(within(s.Style, 0, StyleCount - 1));
    FUZZ_CHECK(read.styleApplied || s.Style == 0);
    // An out-of-range preset marker keeps the one held at start, whatever that is.
    FUZZ_CHECK(within(s.Mit, 0, 8) || s.Mit == atStart.Mit);
    FUZZ_CHECK(within(s.Top, 0, screen.height));
    FUZZ_CHECK(within(s.Left, -10, screen.width));
    FUZZ_CHECK(within(s.Width, 1301, screen.width) || s.Width == 1300);
    FUZZ_CHECK(within(s.Height, 761, screen.height) || s.Height == 760);

    FUZZ_CHECK(within(read.coloursRead, 0, ColourCount));
    for (int i = 0; i < ColourCount; ++i) {
        const std::string &text = s.ColorString[i];
        if (i < read.coloursRead) {
            FUZZ_CHECK(!text.empty());
            FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
            FUZZ_CHECK(text.front() != ' ' && text.front() != '\t' && text.back() != ' ' && text.back() != '\t');
            FUZZ_CHECK(s.LColorMainForm[i] == HexToColor(text));
        } else {
            FUZZ_CHECK(text == atStart.ColorString[i]);
            FUZZ_CHECK(s.LColorMainForm[i] == atStart.LColorMainForm[i]);
        }
    }
}

// Line contents, split at CR LF, LF and CR; a final line end opens no new line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = text.substr(end, 2) == "\r\n" ? end + 2 : end + 1;
    }
    return lines;
}

// Every line of before appears in after, in the same order: lines without
// "=" as they were, the others with at least their text up to the "=". This
// also means after has at least as many lines.
bool userLinesKept(std::string_view before, std::string_view after)
{
    const std::vector<std::string_view> was = linesOf(before);
    const std::vector<std::string_view> is = linesOf(after);
    std::size_t at = 0;
    for (const std::string_view line : was) {
        const std::size_t equals = line.find('=');
        const auto keeps = [&](std::string_view candidate) {
            return equals == std::string_view::npos ? candidate == line
                                                    : candidate.starts_with(line.substr(0, equals + 1));
        };
        // The earliest match is never worse for the lines still to come.
        while (at < is.size() && !keeps(is[at]))
            ++at;
        if (at == is.size()) {
            std::fprintf(stderr, "line lost: \"%.*s\"\n", static_cast<int>(line.size()), line.data());
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length)
{
    const std::string_view text(reinterpret_cast<const char *>(data), length);
    Picker pick{{hashOf(text)}};
    const ScreenSize screen = screenFrom(pick);

    const Settings atStart = anything(pick);
    checkReadIsHoldable(readSettings(text, atStart, screen), atStart, screen);

    const Settings values = holdable(pick, screen);
    const std::string written = writeSettings(text, values);
    // A different start, so a value that did not come from the file shows.
    const SettingsReadResult readBack = readSettings(written, anything(pick), screen);
    FUZZ_CHECK(readBack.settings == values);
    FUZZ_CHECK(readBack.coloursRead == ColourCount);
    FUZZ_CHECK(readBack.styleApplied);

    FUZZ_CHECK(writeSettings(written, values) == written);
    FUZZ_CHECK(userLinesKept(text, written));
    return 0;
}
