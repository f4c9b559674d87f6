#pragma once

#include <string>
#include <string_view>

/// Folds a chat text to the form that moderation matches: compatibility forms, marks, case, Arabic letter and digit
/// variants, look-alike characters and repeated letters. Invalid UTF-8 reads as U+FFFD. Linear in the text's length.
struct TextNormalizer {
    static std::string Normalize(std::string_view text);
    /// Drops every mark (categories Mn, Mc and Me), then composes the rest (form KC).
    static std::string RemoveCombiningMarks(std::string_view text);
};
