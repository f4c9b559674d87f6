#pragma once

#include <string>
#include <string_view>

/// Conversions between UTF-8 and code points. A broken byte reads as U+FFFD.
namespace utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

/// The number of code points.
size_t Length(std::string_view text);

/// The first `length` code points.
std::string Truncate(std::string_view text, size_t length);

}  // namespace utf8
