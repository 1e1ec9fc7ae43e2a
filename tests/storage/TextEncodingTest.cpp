// Handed-over text decoded strictly: UTF-8 with or without its mark, UTF-16
// in either order after its mark, and the offset of the first invalid byte.
#include "storage/TextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vetrolia {
namespace {

using namespace std::string_view_literals;

TEST(TextEncoding, ValidTextComesOutAsUtf8WithoutItsMark)
{
    const struct {
        std::string_view bytes;
        TextEncoding encoding;
        std::string_view utf8;
    } cases[] = {
        {"", TextEncoding::Utf8, ""},
        {"x = 3\nbo$!\n", TextEncoding::Utf8, "x = 3\nbo$!\n"},
        {"\xEF\xBB\xBF.O\n", TextEncoding::Utf8, ".O\n"},
        // é, the last BMP value, and U+10FFFF, the largest there is
        {"\xC3\xA9\xEF\xBF\xBF\xF4\x8F\xBF\xBF", TextEncoding::Utf8, "\xC3\xA9\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"\xFF\xFE" "b\0o\0!\0"sv, TextEncoding::Utf16LittleEndian, "bo!"},
        {"\xFE\xFF" "\0b\0o\0!"sv, TextEncoding::Utf16BigEndian, "bo!"},
        {"\xFF\xFE"sv, TextEncoding::Utf16LittleEndian, ""},
        // é, U+FFFF, and U+1F600 as a surrogate pair
        {"\xFF\xFE\xE9\0\xFF\xFF\x3D\xD8\x00\xDE"sv, TextEncoding::Utf16LittleEndian,
         "\xC3\xA9\xEF\xBF\xBF\xF0\x9F\x98\x80"},
        {"\xFE\xFF\xD8\x3D\xDE\x00"sv, TextEncoding::Utf16BigEndian, "\xF0\x9F\x98\x80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        const DecodedText text = decodeText(c.bytes);
        EXPECT_EQ(text.invalidAt, std::nullopt);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.utf8, c.utf8);
    }
}

TEST(TextEncoding, InvalidTextIsRefusedAtItsFirstBadByte)
{
    const struct {
        std::string_view bytes;
        TextEncoding encoding;
        std::size_t at;
    } cases[] = {
        {"bo\xFF$!", TextEncoding::Utf8, 2},                // never in UTF-8
        {"ab\x80", TextEncoding::Utf8, 2},                  // a continuation byte alone
        {"x\xC3", TextEncoding::Utf8, 1},                   // cut short at the end
        {"x\xE2\x82y", TextEncoding::Utf8, 1},              // cut short inside
        {"\xC0\xAF", TextEncoding::Utf8, 0},                // overlong '/'
        {"\xE0\x80\xAF", TextEncoding::Utf8, 0},            // overlong, three bytes
        {"\xF0\x82\x82\xAC", TextEncoding::Utf8, 0},        // overlong, four bytes
        {"ok\xED\xA0\x80", TextEncoding::Utf8, 2},          // a surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Utf8, 0},        // above U+10FFFF
        {"\xF5\x80\x80\x80", TextEncoding::Utf8, 0},
        {"\xFF\xFE" "b\0o"sv, TextEncoding::Utf16LittleEndian, 4},             // half a code unit left
        {"\xFF\xFE" "b\0\x3D\xD8o\0"sv, TextEncoding::Utf16LittleEndian, 4},   // high surrogate, no pair
        {"\xFF\xFE" "b\0\x3D\xD8"sv, TextEncoding::Utf16LittleEndian, 4},      // high surrogate at the end
        {"\xFE\xFF\0b\xDE\x00"sv, TextEncoding::Utf16BigEndian, 4},            // low surrogate first
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const DecodedText text = decodeText(c.bytes);
        EXPECT_EQ(text.invalidAt, c.at);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_TRUE(text.utf8.empty());
    }
}

} // namespace
} // namespace vetrolia
