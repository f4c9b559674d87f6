/*
 * Converts between UTF-8 and code points with utf8proc; Length and Truncate decode first, so they
 * count code points and not bytes.
 */
#include "engine/text/Utf8.h"

#include <utf8proc.h>

namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t codePoint = 0;
        const auto size =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &codePoint);
        codePoints += size > 0 ? static_cast<char32_t>(codePoint) : kReplacement;
        // A broken sequence gives an error instead of a size. Skipping one byte lets decoding
        // resume at the next, and keeps the loop from standing still.
        text.remove_prefix(size > 0 ? size : 1);
    }
    return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        utf8proc_uint8_t bytes[4];
        const auto size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
        text.append(reinterpret_cast<const char*>(bytes), size);
    }
    return text;
}

size_t Length(std::string_view text) {
    return Decode(text).size();
}

std::string Truncate(std::string_view text, size_t length) {
    // Cutting the decoded text cannot split a character's bytes, and a `length` beyond the end
    // keeps everything.
    return Encode(Decode(text).substr(0, length));
}

}  // namespace utf8
