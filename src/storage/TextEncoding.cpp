/*
 * Picks a decoder from the first two bytes and runs it over the input in one pass. UTF-8 is only
 * checked, sequence by sequence, and then copied; UTF-16 is read two bytes at a time, surrogate
 * pairs are joined and each code point is encoded again. Both decoders stop at the first bad
 * sequence with invalidAt set and utf8 still empty, since the text is stored only once the last
 * byte has passed.
 */
#include "storage/TextEncoding.h"

#include <cstdint>

namespace vetrolia {

namespace {

// Expects no surrogate and nothing above U+10FFFF; the caller rules both out. U+20AC, for example,
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at i, or 0. The second byte's range
// is narrowed for the lead bytes whose full range would allow overlong forms
// (E0, F0), surrogates (ED) or values above U+10FFFF (F4), as Unicode's
// table of well-formed sequences has it.
std::size_t validSequenceAt(std::string_view bytes, std::size_t i)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the later bytes are read, as the sequence may be cut off by the end.
    if (bytes.size() - i < length)
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

DecodedText decodeUtf8(std::string_view bytes)
{
    DecodedText text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = validSequenceAt(bytes, i);
        if (length == 0) {
            text.invalidAt = i;
            return text;
        }
        i += length;
    }
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // Removed only after the check, so invalidAt counts the mark's three bytes too.
    text.utf8 = bytes.starts_with(Bom) ? bytes.substr(Bom.size()) : bytes;
    return text;
}

DecodedText decodeUtf16(std::string_view bytes, TextEncoding encoding)
{
    DecodedText text{encoding, {}, {}};
    const bool little = encoding == TextEncoding::Utf16LittleEndian;
    const auto unitAt = [&](std::size_t k) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[k]);
        const auto second = static_cast<unsigned char>(bytes[k + 1]);
        return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    };
    std::string out;
    // A two-byte unit gives at most three bytes of UTF-8 and a four-byte pair gives four, so this
    // is enough.
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 2; // after the byte-order mark
    while (i < bytes.size()) {
        if (bytes.size() - i < 2) {
            text.invalidAt = i;
            return text;
        }
        const char16_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendUtf8(out, unit);
            i += 2;
            continue;
        }
        // A low surrogate standing first, or a high one with no whole unit after it, gets 0 here
        // and fails the next test.
        const char16_t next = unit <= 0xDBFF && bytes.size() - i >= 4 ? unitAt(i + 2) : char16_t{0};
        if (next < 0xDC00 || next > 0xDFFF) {
            text.invalidAt = i;
            return text;
        }
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00));
        i += 4;
    }
    text.utf8 = std::move(out);
    return text;
}

} // namespace

DecodedText decodeText(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return decodeUtf16(bytes, TextEncoding::Utf16LittleEndian);
    if (bytes.starts_with("\xFE\xFF"))
        return decodeUtf16(bytes, TextEncoding::Utf16BigEndian);
    return decodeUtf8(bytes);
}

} // namespace vetrolia
