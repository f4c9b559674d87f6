#pragma once

#include <string_view>

/// Which writing system a character belongs to.
namespace script {

/// Inside one of the five Arabic blocks.
bool IsArabic(char32_t codePoint);
bool ContainsArabic(std::string_view text);

/// A space, punctuation or symbol: neither a letter nor a digit, so it goes with its neighbours.
bool IsNeutral(char32_t codePoint);

/// A letter that is read from left to right.
bool IsLeftToRight(char32_t codePoint);

}  // namespace script
