#include "SettingsFile.h"

#include "Board.h"

// Debian ships SimpleIni as a single header; its member definitions are
// compiled only where this is defined, so this file is their one home.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cstdio>

namespace vetrolia {

namespace {

constexpr const char *SectionName = "MainForm";

// The accepted range of a setting and what an out-of-range value becomes.
struct Range {
    int low;
    int high;
    int fallback;

    int apply(int value) const { return contains(value) ? value : fallback; }
    bool contains(int value) const { return low <= value && value <= high; }
};

// The spin boxes' ranges; the window cannot hold any other value. A style
// out of range means no style at all, shown as number 0.
constexpr Range ColCountRange{MinCols, MaxCols, MaxCols};
constexpr Range RowCountRange{MinRows, MaxRows, MaxRows};
constexpr Range CellSizeRange{8, 40, 8};
constexpr Range SpeedRange{1, 250, 2};
constexpr Range StyleRange{0, StyleCount - 1, 0};

// The window never opens smaller than these.
constexpr int SmallestWidth = 1300;
constexpr int SmallestHeight = 760;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// SimpleIni lets a "[" line without its "]" swallow the name of the next key
// into a section name, which then grows by a line at every write. Such a line
// heads no section anyway, so it is left out before parsing.
std::string withoutBrokenHeadings(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineEnd = text.find_first_of("\r\n", start);
        const std::size_t next = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        const std::string_view line = text.substr(start, next - start);
        const std::size_t first = line.find_first_not_of(" \t");
        const bool broken = first != std::string_view::npos && line[first] == '['
            && line.find(']', first) == std::string_view::npos;
        if (!broken)
            kept += line;
        start = next;
    }
    return kept;
}

void load(CSimpleIniA &ini, std::string_view text)
{
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetQuotes(false);
    // Lines without "=" are skipped: SimpleIni's key-only mode gives such a
    // line the value of the line before it.
    ini.SetAllowKeyOnly(false);
    ini.SetSpaces(false);
    // Loading fails only when memory runs out; whatever was parsed by then counts.
    const std::string parseable = withoutBrokenHeadings(text);
    ini.LoadData(parseable.data(), parseable.size());
}

std::string keyOfColour(int i) { return "LColor[" + std::to_string(i) + "]"; }

// The file keeps the line ends it has; a new file gets Windows line ends,
// which every editor the file may meet understands.
bool usesBareLineFeeds(std::string_view text)
{
    const auto lineFeed = text.find('\n');
    return lineFeed != std::string_view::npos && (lineFeed == 0 || text[lineFeed - 1] != '\r');
}

} // namespace

bool parseSettingsInteger(std::string_view text, int &value)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;

    // Hexadecimal may fill all 32 bits ("$FFFFFFFF" is -1); decimal must fit an int.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return false;
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
}

std::uint32_t HexToColor(std::string_view text)
{
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.remove_suffix(1);
    std::uint32_t colour = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return 0;
        colour = colour * 16u + static_cast<std::uint32_t>(digit);
    }
    return colour;
}

std::string colorText(std::uint32_t argb)
{
    char text[9];
    std::snprintf(text, sizeof text, "%05X", static_cast<unsigned>(argb));
    return text;
}

SettingsReadResult readSettings(std::string_view fileText, const Settings &atStart, ScreenSize screen)
{
    CSimpleIniA ini;
    load(ini, fileText);

    // A missing key, or one that is not a number, keeps the value held at start.
    const auto number = [&ini](const char *key, int whenMissing) {
        int value = whenMissing;
        if (const char *text = ini.GetValue(SectionName, key))
            parseSettingsInteger(text, value);
        return value;
    };

    SettingsReadResult result;
    Settings &s = result.settings;
    s = atStart;

    s.ColCount = ColCountRange.apply(number("ColCount", atStart.ColCount));
    s.RowCount = RowCountRange.apply(number("RowCount", atStart.RowCount));
    s.RowHeight = CellSizeRange.apply(number("RowHeight", atStart.RowHeight));
    s.CoWidth = CellSizeRange.apply(number("CoWidth", atStart.CoWidth));
    s.Speed = SpeedRange.apply(number("Speed", atStart.Speed));
    s.InverseCheckBox = number("InverseCheckBox", atStart.InverseCheckBox ? 1 : 0) != 0;
    s.ActionProgramStart = number("ActionProgramStart", atStart.ActionProgramStart);

    s.Mit = Range{0, 8, atStart.Mit}.apply(number("Mit", atStart.Mit));

    const int style = number("Style", atStart.Style);
    result.styleApplied = StyleRange.contains(style);
    s.Style = StyleRange.apply(style);

    s.Top = Range{0, screen.height, 0}.apply(number("Top", atStart.Top));
    s.Left = Range{-10, screen.width, 0}.apply(number("Left", atStart.Left));
    s.Width = Range{SmallestWidth + 1, screen.width, SmallestWidth}.apply(number("Width", atStart.Width));
    s.Height = Range{SmallestHeight + 1, screen.height, SmallestHeight}.apply(number("Height", atStart.Height));

    // The colours are read in order up to the first gap; the ones after it
    // keep their values even when the file holds them.
    for (int i = 0; i < ColourCount; ++i) {
        const char *text = ini.GetValue(SectionName, keyOfColour(i).c_str());
        if (text == nullptr || *text == '\0')
            break;
        s.ColorString[i] = text;
        s.LColorMainForm[i] = HexToColor(text);
        result.coloursRead = i + 1;
    }
    return result;
}

std::string writeSettings(std::string_view existingText, const Settings &values)
{
    CSimpleIniA ini;
    load(ini, existingText);

    const auto set = [&ini](const char *key, const std::string &value) {
        ini.SetValue(SectionName, key, value.c_str());
    };
    const auto setNumber = [&set](const char *key, int value) { set(key, std::to_string(value)); };

    setNumber("Style", values.Style);
    setNumber("Mit", values.Mit);
    setNumber("Top", values.Top);
    setNumber("Left", values.Left);
    setNumber("Width", values.Width);
    setNumber("Height", values.Height);
    setNumber("ColCount", values.ColCount);
    setNumber("RowCount", values.RowCount);
    setNumber("RowHeight", values.RowHeight);
    setNumber("CoWidth", values.CoWidth);
    setNumber("Speed", values.Speed);
    setNumber("InverseCheckBox", values.InverseCheckBox ? 1 : 0);
    setNumber("ActionProgramStart", values.ActionProgramStart);
    for (int i = 0; i < ColourCount; ++i)
        set(keyOfColour(i).c_str(), colorText(values.LColorMainForm[i]));

    // A "[]" heading with nothing under it would come out as two blank lines
    // that the next write no longer finds.
    if (ini.GetSectionSize("") == 0)
        ini.Delete("", nullptr);

    // SimpleIni ends every line it writes with a bare line feed; a byte-order
    // mark it found is written back.
    std::string text;
    ini.Save(text, true);
    if (usesBareLineFeeds(existingText))
        return text;
    std::string windowsText;
    windowsText.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            windowsText += '\r';
        windowsText += c;
    }
    return windowsText;
}

} // namespace vetrolia
