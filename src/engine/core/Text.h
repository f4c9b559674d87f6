#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 strings. A byte that belongs to no character reads as U+FFFD.
namespace Text {

bool IsValidUtf8(std::string_view text);
/// Takes the first code point off `text`, which must not be empty.
char32_t TakeCodePoint(std::string_view& text);
void Append(std::string& text, char32_t codePoint);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

/// In code points.
size_t Length(std::string_view text);
/// In UTF-16 units, the measure of name and message limits.
size_t Utf16Length(std::string_view text);
/// The longest start of `text` that has at most `units` UTF-16 units and cuts no character.
std::string TruncateUtf16(std::string_view text, size_t units);
/// Orders by UTF-16 units, as sorted keys in stored and hashed JSON are.
bool Utf16Less(std::string_view a, std::string_view b);

bool IsWhiteSpace(char32_t codePoint);
bool IsLetterOrDigit(char32_t codePoint);
/// Empty, or only white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
/// Undoes percent-encoding. A malformed escape, and "+", stay as they are.
std::string UrlDecode(std::string_view text);

}  // namespace Text
