#include "storage/SettingsFile.h"

#include "core/Board.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace vetrolia {

namespace {

constexpr std::string_view SectionName = "MainForm";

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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Our keys in the order the writer sets them, which is also the order keys
// missing from a file are added in.
constexpr auto KeyNames = std::to_array<std::string_view>(
    {"Style", "Mit", "Top", "Left", "Width", "Height", "ColCount", "RowCount", "RowHeight", "CoWidth", "Speed",
     "InverseCheckBox", "ActionProgramStart", "LColor[0]", "LColor[1]", "LColor[2]", "LColor[3]", "LColor[4]",
     "LColor[5]", "LColor[6]"});
constexpr int KeyCount = static_cast<int>(KeyNames.size());

// Resolved at compile time, so a misspelt key name does not build.
consteval int keyOf(std::string_view name)
{
    for (int i = 0; i < KeyCount; ++i)
        if (KeyNames[i] == name)
            return i;
    throw "not a settings key";
}

// The colour keys close the list, one for each colour.
static_assert(KeyCount - keyOf("LColor[0]") == ColourCount);

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Section and key names are ASCII; bytes above it are compared as they are.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&lower](char x, char y) { return lower(x) == lower(y); });
}

// One section the editor keeps: its name and the keys it sets, in order.
struct SectionKeys {
    std::string_view name;
    std::span<const std::string_view> keys;

    int indexOf(std::string_view key) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (equalsIgnoringCase(key, keys[i]))
                return static_cast<int>(i);
        return -1;
    }
};

constexpr SectionKeys MainFormSection{SectionName, KeyNames};

// Our own keys beyond the window's, in a section of their own, so the
// MainForm section stays exactly as programs that know it expect.
constexpr std::string_view ExtraSectionName = "Vetrolia";
constexpr auto ExtraKeyNames =
    std::to_array<std::string_view>({"NepessegAblak", "MegallasIsmetlodeskor", "Szabaly", "Korbeero", "Nyelv"});
constexpr SectionKeys ExtraSection{ExtraSectionName, ExtraKeyNames};

// Where the value of one of our keys stands in its section.
struct ValuePlace {
    int key;
    std::size_t begin;      // after the "=" and the blanks that follow it
    std::size_t end;        // before the blanks that close the line: the value read
    std::size_t contentEnd; // where the line end begins: a write replaces up to here
};

// All that reading and writing need to know of a text, found in one pass.
struct SettingsText {
    std::vector<ValuePlace> values; // in the text's order
    bool hasSection = false;
    // Keys the text lacks go here: after the last key line of the last copy of
    // the section, or its heading, or at the end when there is no such section.
    std::size_t insertAt = 0;
    bool insertAfterOpenLine = false; // the line before insertAt still needs a line end
    std::string_view lineEnd;         // what every added line ends with
};

// The file's own line end; Windows line ends for a file that has none yet,
// since every editor the file may meet understands them.
std::string_view lineEndOf(std::string_view text)
{
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\r\n";
    if (text[at] == '\n')
        return "\n";
    return text.substr(at + 1, 1) == "\n" ? "\r\n" : "\r";
}

SettingsText scan(std::string_view text, const SectionKeys &section)
{
    SettingsText scanned;
    scanned.lineEnd = lineEndOf(text);
    scanned.insertAt = text.size();
    scanned.insertAfterOpenLine = !text.empty() && text.back() != '\r' && text.back() != '\n';
    bool inSection = false;
    // A line's content is its bytes up to its line end; the byte-order mark is
    // kept with the first line but is no part of what the line says.
    std::size_t next = 0;
    for (std::size_t begin = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0; begin < text.size();
         begin = next) {
        const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
        next = text.substr(end, 2) == "\r\n" ? end + 2 : std::min(end + 1, text.size());
        const bool open = next == end;
        const std::string_view content = text.substr(begin, end - begin);

        const std::size_t first = content.find_first_not_of(" \t");
        if (first == std::string_view::npos || content[first] == ';' || content[first] == '#')
            continue;
        // A "[" without its "]" heads nothing; it is kept as text and the
        // section it stands in goes on.
        const std::size_t close = content[first] == '[' ? content.find(']', first + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            inSection = equalsIgnoringCase(trimmed(content.substr(first + 1, close - first - 1)), section.name);
            if (inSection) {
                scanned.hasSection = true;
                scanned.insertAt = next;
                scanned.insertAfterOpenLine = open;
            }
            continue;
        }
        const std::size_t equals = content.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(content.substr(0, equals));
        if (key.empty())
            continue;
        scanned.insertAt = next;
        scanned.insertAfterOpenLine = open;
        const int index = section.indexOf(key);
        if (index < 0)
            continue;
        std::size_t valueBegin = begin + equals + 1;
        while (valueBegin < end && isBlank(text[valueBegin]))
            ++valueBegin;
        const std::size_t valueEnd = valueBegin + trimmed(text.substr(valueBegin, end - valueBegin)).size();
        scanned.values.push_back({index, valueBegin, valueEnd, end});
    }
    return scanned;
}

} // namespace

bool parseSettingsInteger(std::string_view text, int &value)
{
    text = trimmed(text);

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
    std::array<std::optional<std::string_view>, KeyCount> found;
    for (const ValuePlace &place : scan(fileText, MainFormSection).values)
        found[place.key] = fileText.substr(place.begin, place.end - place.begin);

    // A missing key, or one that is not a number, keeps the value held at start.
    const auto number = [&found](int key, int whenMissing) {
        int value = whenMissing;
        if (found[key])
            parseSettingsInteger(*found[key], value);
        return value;
    };

    SettingsReadResult result;
    Settings &s = result.settings;
    s = atStart;

    s.ColCount = ColCountRange.apply(number(keyOf("ColCount"), atStart.ColCount));
    s.RowCount = RowCountRange.apply(number(keyOf("RowCount"), atStart.RowCount));
    s.RowHeight = CellSizeRange.apply(number(keyOf("RowHeight"), atStart.RowHeight));
    s.CoWidth = CellSizeRange.apply(number(keyOf("CoWidth"), atStart.CoWidth));
    s.Speed = SpeedRange.apply(number(keyOf("Speed"), atStart.Speed));
    s.InverseCheckBox = number(keyOf("InverseCheckBox"), atStart.InverseCheckBox ? 1 : 0) != 0;
    s.ActionProgramStart = number(keyOf("ActionProgramStart"), atStart.ActionProgramStart);

    s.Mit = Range{0, 8, atStart.Mit}.apply(number(keyOf("Mit"), atStart.Mit));

    const int style = number(keyOf("Style"), atStart.Style);
    result.styleApplied = StyleRange.contains(style);
    s.Style = StyleRange.apply(style);

    s.Top = Range{0, screen.height, 0}.apply(number(keyOf("Top"), atStart.Top));
    s.Left = Range{-10, screen.width, 0}.apply(number(keyOf("Left"), atStart.Left));
    s.Width = Range{SmallestWidth + 1, screen.width, SmallestWidth}.apply(number(keyOf("Width"), atStart.Width));
    s.Height =
        Range{SmallestHeight + 1, screen.height, SmallestHeight}.apply(number(keyOf("Height"), atStart.Height));

    // The colours are read in order up to the first gap; the ones after it
    // keep their values even when the file holds them.
    for (int i = 0; i < ColourCount; ++i) {
        const std::optional<std::string_view> text = found[keyOf("LColor[0]") + i];
        if (!text || text->empty())
            break;
        s.ColorString[i] = *text;
        s.LColorMainForm[i] = HexToColor(*text);
        result.coloursRead = i + 1;
    }
    return result;
}

// The text with the section's keys set to valueText (one per key, in order):
// every copy of a key gets the value in place, missing keys are added, except
// those that addMissing (if given, one flag per key) leaves out.
std::string editSection(std::string_view existingText, const SectionKeys &section,
                        std::span<const std::string> valueText, std::span<const bool> addMissing = {})
{
    const int keyCount = static_cast<int>(section.keys.size());
    const SettingsText scanned = scan(existingText, section);
    std::vector<bool> toAdd(section.keys.size(), true);
    for (int i = 0; i < keyCount && !addMissing.empty(); ++i)
        toAdd[i] = addMissing[i];
    for (const ValuePlace &place : scanned.values)
        toAdd[place.key] = false;

    std::string added;
    if (std::ranges::find(toAdd, true) != toAdd.end()) {
        if (scanned.insertAfterOpenLine)
            added += scanned.lineEnd;
        if (!scanned.hasSection)
            (added += '[').append(section.name).append("]").append(scanned.lineEnd);
        for (int i = 0; i < keyCount; ++i)
            if (toAdd[i])
                added.append(section.keys[i]).append("=").append(valueText[i]).append(scanned.lineEnd);
        // A lone CR before an empty line's LF would pair with it into one
        // line end, and that empty line would be gone.
        if (added.ends_with('\r') && existingText.substr(scanned.insertAt).starts_with('\n'))
            added += '\n';
    }

    // Everything but the values we set is copied as it is. A value is replaced
    // up to its line end, blanks that trailed it included, so every line the
    // writer touches ends the way the lines it adds do.
    std::string text;
    text.reserve(existingText.size() + added.size());
    std::size_t copied = 0;
    const auto copyUpTo = [&](std::size_t offset) {
        text.append(existingText.substr(copied, offset - copied));
        copied = offset;
    };
    // Every value lies before the insertion point, which follows the last key
    // line; an empty value on an unended last line ends right at it.
    for (const ValuePlace &place : scanned.values) {
        copyUpTo(place.begin);
        text += valueText[place.key];
        copied = place.contentEnd;
    }
    copyUpTo(scanned.insertAt);
    text += added;
    copyUpTo(existingText.size());
    return text;
}


std::string writeSettings(std::string_view existingText, const Settings &values)
{
    std::array<std::string, KeyCount> valueText;
    valueText[keyOf("Style")] = std::to_string(values.Style);
    valueText[keyOf("Mit")] = std::to_string(values.Mit);
    valueText[keyOf("Top")] = std::to_string(values.Top);
    valueText[keyOf("Left")] = std::to_string(values.Left);
    valueText[keyOf("Width")] = std::to_string(values.Width);
    valueText[keyOf("Height")] = std::to_string(values.Height);
    valueText[keyOf("ColCount")] = std::to_string(values.ColCount);
    valueText[keyOf("RowCount")] = std::to_string(values.RowCount);
    valueText[keyOf("RowHeight")] = std::to_string(values.RowHeight);
    valueText[keyOf("CoWidth")] = std::to_string(values.CoWidth);
    valueText[keyOf("Speed")] = std::to_string(values.Speed);
    valueText[keyOf("InverseCheckBox")] = std::to_string(values.InverseCheckBox ? 1 : 0);
    valueText[keyOf("ActionProgramStart")] = std::to_string(values.ActionProgramStart);
    for (int i = 0; i < ColourCount; ++i)
        valueText[keyOf("LColor[0]") + i] = colorText(values.LColorMainForm[i]);
    return editSection(existingText, MainFormSection, valueText);
}

ExtraSettings readExtraSettings(std::string_view fileText)
{
    ExtraSettings extra;
    bool ExtraSettings::*const flags[] = {&ExtraSettings::populationWindowOpen, &ExtraSettings::stopOnRepeat, nullptr,
                                          &ExtraSettings::wrapAround, nullptr};
    for (const ValuePlace &place : scan(fileText, ExtraSection).values) {
        const std::string_view text = fileText.substr(place.begin, place.end - place.begin);
        const std::string_view key = ExtraKeyNames[static_cast<std::size_t>(place.key)];
        if (key == "Szabaly") {
            if (const RuleRead read = parseRule(text); read.rule)
                extra.rule = *read.rule;
            continue;
        }
        if (key == "Nyelv") {
            extra.language = text == "en" ? Language::English : Language::Hungarian;
            continue;
        }
        int value = 0;
        if (parseSettingsInteger(text, value))
            extra.*flags[place.key] = value != 0;
    }
    return extra;
}

// A key that is missing reads as its default, so it is added only when its
// value differs: a file keeps its bytes until the user changes one of these.
std::string writeExtraSettings(std::string_view existingText, const ExtraSettings &values)
{
    const ExtraSettings defaults;
    const std::array<bool, 5> differs{values.populationWindowOpen != defaults.populationWindowOpen,
                                      values.stopOnRepeat != defaults.stopOnRepeat, values.rule != defaults.rule,
                                      values.wrapAround != defaults.wrapAround, values.language != defaults.language};
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const std::array<std::string, 5> valueText{flag(values.populationWindowOpen), flag(values.stopOnRepeat),
                                               ruleText(values.rule), flag(values.wrapAround),
                                               values.language == Language::English ? "en" : "hu"};
    return editSection(existingText, ExtraSection, valueText, differs);
}

bool settingsTextIsKeepable(std::string_view fileText)
{
    return fileText.find('\0') == std::string_view::npos && !fileText.starts_with("\xFF\xFE")
        && !fileText.starts_with("\xFE\xFF");
}

} // namespace vetrolia
