#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers and durations as text, the same in every locale. Halves round away from zero, and no result is "-0".
namespace Format {

/// 1234567 gives "1,234,567".
std::string Grouped(int64_t value);
/// Exactly `decimals` places: Fixed(2, 1) is "2.0".
std::string Fixed(double value, int decimals = 0);
/// At most `decimals` places: Trimmed(2, 1) is "2" and Trimmed(2.25, 1) is "2.3".
std::string Trimmed(double value, int decimals = 1);

/// "True" or "False", as log lines spell them.
inline std::string_view Bool(bool value) {
    return value ? "True" : "False";
}

/// "07:05", from whole seconds. The minutes run past 59, and a negative time reads as zero.
std::string MinutesSeconds(double seconds);
/// "01:07:05", from whole seconds. The hours run past 23, and a negative time reads as zero.
std::string HoursMinutesSeconds(double seconds);

/// The parsers take white space around the number and a sign, and nothing else. They refuse what does not fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Only finite numbers.
std::optional<double> ParseDouble(std::string_view text);
/// Digits alone: no sign and no white space.
std::optional<uint64_t> ParseDigits(std::string_view text);

}  // namespace Format
