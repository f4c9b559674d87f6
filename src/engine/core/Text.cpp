/*
 * Reads, measures, compares and rewrites UTF-8 text, with utf8proc supplying the decoding and the
 * character data. Functions that work by character walk a view that TakeCodePoint shortens from
 * the front, and those that build text by character write through Append. Splitting, replacing and
 * URL coding work on bytes instead. No state is kept between calls.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <utf8proc.h>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A code point above this takes a surrogate pair, two units, in UTF-16.
constexpr char32_t kLastSingleUnit = 0xFFFF;

/// The length in bytes of the first character, or a negative number when it is malformed.
utf8proc_ssize_t ReadFirst(std::string_view text, utf8proc_int32_t& codePoint) {
    return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &codePoint);
}

size_t Utf16Units(char32_t codePoint) {
    return codePoint > kLastSingleUnit ? 2 : 1;
}

/// UTF-8 and UTF-16 sort alike, except that surrogate pairs come before U+E000 to U+FFFF, which start with these bytes.
int Utf16Rank(unsigned char byte) {
    // U+FFFD starts with 0xEF and ranks 0x1EF, above the 0xF0 that starts U+1F600, whose first
    // UTF-16 unit is 0xD83D.
    return byte == 0xEE || byte == 0xEF ? byte + 0x100 : byte;
}

// Maps one code point to one, so a mapping that needs several characters cannot be expressed.
// Malformed bytes come out as U+FFFD, which can make the result longer than the input.
std::string Mapped(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) Text::Append(result, map(Text::TakeCodePoint(text)));
    return result;
}

}  // namespace

bool Text::IsValidUtf8(std::string_view text) {
    for (utf8proc_int32_t codePoint = 0; !text.empty();) {
        const utf8proc_ssize_t length = ReadFirst(text, codePoint);
        if (length <= 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

char32_t Text::TakeCodePoint(std::string_view& text) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = ReadFirst(text, codePoint);
    // A malformed start costs exactly one byte, so loops over the text always advance: the bytes
    // FF 61 read as U+FFFD and then "a".
    text.remove_prefix(length > 0 ? length : 1);
    return length > 0 ? static_cast<char32_t>(codePoint) : kReplacement;
}

void Text::Append(std::string& text, char32_t codePoint) {
    // Surrogates and values above U+10FFFF have no UTF-8 form, so they are replaced before
    // encoding.
    if (!utf8proc_codepoint_valid(codePoint)) codePoint = kReplacement;
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(codePoint, bytes);
    text.append(reinterpret_cast<const char*>(bytes), length);
}

std::u32string Text::Decode(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) codePoints += TakeCodePoint(text);
    return codePoints;
}

std::string Text::Encode(std::u32string_view codePoints) {
    std::string text;
    for (char32_t codePoint : codePoints) Append(text, codePoint);
    return text;
}

size_t Text::Length(std::string_view text) {
    size_t length = 0;
    for (; !text.empty(); ++length) TakeCodePoint(text);
    return length;
}

size_t Text::Utf16Length(std::string_view text) {
    size_t length = 0;
    while (!text.empty()) length += Utf16Units(TakeCodePoint(text));
    return length;
}

std::string Text::TruncateUtf16(std::string_view text, size_t units) {
    size_t length = 0;
    for (std::string_view rest = text; !rest.empty();) {
        // The bytes before the character about to be read, which is where the cut falls if that
        // character does not fit. With a limit of 2, "a" followed by U+1F600 counts 1, then 3, and
        // only "a" is returned.
        const size_t kept = text.size() - rest.size();
        length += Utf16Units(TakeCodePoint(rest));
        if (length > units) return std::string(text.substr(0, kept));
    }
    return std::string(text);
}

bool Text::Utf16Less(std::string_view a, std::string_view b) {
    // The ranks differ wherever the bytes do, so the first different byte decides.
    const auto [x, y] = std::ranges::mismatch(a, b);
    // Covers equal texts and a `b` that is a prefix of `a`; neither makes `a` less, as a strict
    // ordering needs.
    if (y == b.end()) return false;
    return x == a.end() || Utf16Rank(*x) < Utf16Rank(*y);
}

bool Text::IsWhiteSpace(char32_t codePoint) {
    constexpr char32_t kNextLine = 0x85;
    // Tab to carriage return and U+0085 are control characters by category, so the test for
    // separators below would miss them.
    if ((codePoint >= '\t' && codePoint <= '\r') || codePoint == kNextLine) return true;
    const utf8proc_category_t category = utf8proc_category(codePoint);
    return category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP;
}

bool Text::IsLetterOrDigit(char32_t codePoint) {
    const utf8proc_category_t category = utf8proc_category(codePoint);
    // Only decimal digits count; a superscript two or a Roman numeral character is in another
    // number category.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

bool Text::IsBlank(std::string_view text) {
    while (!text.empty()) {
        if (!IsWhiteSpace(TakeCodePoint(text))) return false;
    }
    return true;
}

// One forward pass: `end` moves past each character that is not white space, so inner spaces stay
// and trailing ones fall away. Malformed bytes count as text and are copied unchanged.
std::string Text::Trim(std::string_view text) {
    const char* first = nullptr;
    const char* end = nullptr;
    while (!text.empty()) {
        const char* start = text.data();
        if (IsWhiteSpace(TakeCodePoint(text))) continue;
        if (!first) first = start;
        end = text.data();
    }
    return first ? std::string(first, end) : std::string();
}

std::string Text::ToLower(std::string_view text) {
    return Mapped(text, utf8proc_tolower);
}

std::string Text::ToUpper(std::string_view text) {
    return Mapped(text, utf8proc_toupper);
}

bool Text::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Since case mapping turns malformed bytes into U+FFFD, two texts that differ only in such
    // bytes compare equal.
    return ToUpper(a) == ToUpper(b);
}

bool Text::ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToUpper(text), ToUpper(part));
}

std::vector<std::string> Text::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Text::Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces.begin(), pieces.end(), separator));
}

std::string Text::Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at the start forever, so it leaves the text as it is. The search
    // goes on behind each match and never rereads inserted text: replacing "aa" by "b" in "aaa"
    // gives "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string Text::UrlEncode(std::string_view text) {
    std::string result;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The limit of 0x80 keeps bytes of longer characters from being taken for the letters with
        // those code points: U+00E9 becomes "%C3%A9".
        const bool plain = (byte < 0x80 && IsLetterOrDigit(byte)) || Contains("-._~", {&c, 1});
        result += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return result;
}

std::string Text::UrlDecode(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be consumed: "%41" gives "A", while in "%4G" parsing stops after the 4
        // and the "%" is copied literally. Decoded bytes are not checked, so the result may be
        // invalid UTF-8.
        const bool escaped = text.size() >= 3 && text.front() == '%' &&
                             std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        result += escaped ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escaped ? 3 : 1);
    }
    return result;
}
