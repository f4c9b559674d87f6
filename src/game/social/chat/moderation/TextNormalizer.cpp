#include "game/social/chat/moderation/TextNormalizer.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

#include "engine/core/Text.h"

namespace {

/// Applies a utf8proc mapping; the input is valid UTF-8, so it cannot fail but for memory.
std::string Map(std::string_view text, int options) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &mapped, static_cast<utf8proc_option_t>(options));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    if (length < 0) return std::string(text);
    return {reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)};
}

bool IsMark(char32_t codePoint) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

/// Drops invisible marks and the tatweel, folds Arabic letter forms and digits, and reads look-alike digits and signs
/// as the letters they stand for. Zero means "delete".
char32_t Fold(char32_t c) {
    if ((c >= 0x200B && c <= 0x200F) || c == 0xFEFF) return 0;
    if (c >= 0x064B && c <= 0x0652) return 0;
    switch (c) {
        case U'\u0623':
        case U'\u0625':
        case U'\u0622':
        case U'\u0671': return U'\u0627';
        case U'\u0629': return U'\u0647';
        case U'\u0649':
        case U'\u0626': return U'\u064A';
        case U'\u06A9': return U'\u0643';
        case U'\u06CC': return U'\u064A';
        case U'\u06BE':
        case U'\u06C1': return U'\u0647';
        case U'\u0640': return 0;
        default: break;
    }
    if (c >= 0x0660 && c <= 0x0669) c = U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) c = U'0' + (c - 0x06F0);
    switch (c) {
        case U'@': return U'a';
        case U'!': return U'i';
        case U'0': return U'o';
        case U'1': return U'i';
        case U'3': return U'e';
        case U'4': return U'a';
        case U'5': return U'k';
        case U'7': return U'h';
        default: return c;
    }
}

bool IsKept(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0x0600 && c <= 0x06FF);
}

}  // namespace

std::string TextNormalizer::RemoveCombiningMarks(std::string_view text) {
    std::u32string kept;
    for (const char32_t codePoint : Text::Decode(text)) {
        if (!IsMark(codePoint)) kept.push_back(codePoint);
    }
    return Map(Text::Encode(kept), UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE);
}

std::string TextNormalizer::Normalize(std::string_view text) {
    if (text.empty()) return {};
    const std::string decomposed =
        Map(Text::Encode(Text::Decode(text)), UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE);
    const std::u32string unmarked = Text::Decode(RemoveCombiningMarks(decomposed));

    // Lower case and folded, one code point at a time; a run of anything but a to z and the Arabic block becomes one
    // space.
    std::u32string folded;
    for (const char32_t original : unmarked) {
        const char32_t c = Fold(static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(original))));
        if (c == 0) continue;
        if (IsKept(c)) {
            folded.push_back(c);
        } else if (folded.empty() || folded.back() != U' ') {
            folded.push_back(U' ');
        }
    }

    // A run of three or more equal characters keeps two, so that stretched words still match.
    std::u32string shortened;
    for (const char32_t c : folded) {
        const std::size_t size = shortened.size();
        if (size >= 2 && shortened[size - 1] == c && shortened[size - 2] == c) continue;
        shortened.push_back(c);
    }

    // Whitespace runs become one space, and both ends are trimmed.
    std::u32string spaced;
    for (const char32_t c : shortened) {
        if (Text::IsWhiteSpace(c)) {
            if (!spaced.empty() && spaced.back() != U' ') spaced.push_back(U' ');
        } else {
            spaced.push_back(c);
        }
    }
    if (!spaced.empty() && spaced.back() == U' ') spaced.pop_back();
    return Text::Encode(spaced);
}
