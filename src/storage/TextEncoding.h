// Text as another program hands it over, strictly decoded to UTF-8.
//
// The clipboard carries bytes whose encoding only their start tells: a
// UTF-16 byte-order mark (either order) means UTF-16, anything else is
// UTF-8 (with or without its byte-order mark). The readers take UTF-8, so
// UTF-16 is converted; invalid bytes are never replaced by U+FFFD, because
// the user is told where they are instead, by their offset in the bytes as
// they were handed over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vetrolia {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    // The text as UTF-8, without a byte-order mark; empty when invalid.
    std::string utf8;
    // The offset (from 0) of the first byte of the first invalid sequence:
    // a byte that starts none, a sequence cut short, an overlong form, a
    // surrogate or a value above U+10FFFF; in UTF-16 a surrogate without
    // its pair, or a last byte that makes no whole code unit.
    std::optional<std::size_t> invalidAt;
};

DecodedText decodeText(std::string_view bytes);

} // namespace vetrolia
