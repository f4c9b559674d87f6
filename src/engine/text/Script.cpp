/*
 * Sorts code points into Arabic, left-to-right and neutral ones, by fixed block ranges and by the
 * bidi class from utf8proc.
 */
#include "engine/text/Script.h"

#include <utf8proc.h>

#include "engine/core/Text.h"

namespace script {

bool IsArabic(char32_t codePoint) {
    constexpr std::pair<char32_t, char32_t> kBlocks[] = {
        {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
    return std::ranges::any_of(
        kBlocks, [&](const auto& block) { return codePoint >= block.first && codePoint <= block.second; });
}

bool ContainsArabic(std::string_view text) {
    return std::ranges::any_of(Text::Decode(text), IsArabic);
}

bool IsNeutral(char32_t codePoint) {
    // The bidi class of the digits 0 to 9 is not L, so without this check they would count as
    // neutral and follow the text before them.
    const bool isDigit = codePoint >= U'0' && codePoint <= U'9';
    return !isDigit && !IsLeftToRight(codePoint) && !IsArabic(codePoint);
}

bool IsLeftToRight(char32_t codePoint) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint))->bidi_class == UTF8PROC_BIDI_CLASS_L;
}

}  // namespace script
