/*
 * Writes numbers and durations as text and reads numbers back. Trimmed shortens what Fixed
 * produces, both duration formats start from WholeSeconds, and the public parsers add their own
 * limits around one shared template.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Text.h"

namespace {

// Drops the fraction. NaN fails the comparison and gives 0, and the cap keeps the cast within 64
// bits.
int64_t WholeSeconds(double seconds) {
    constexpr double kLongest = 1e15;
    return seconds > 0 ? static_cast<int64_t>(std::min(seconds, kLongest)) : 0;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    // Needs a name of its own, because `text` goes on to view it.
    const std::string trimmed = Text::Trim(text);
    text = trimmed;
    // from_chars refuses a leading plus, so it is removed here; "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure too, so "12px" gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

}  // namespace

std::string Format::Grouped(int64_t value) {
    std::string digits = std::to_string(value);
    const int first = value < 0 ? 1 : 0;
    // Stops short of the first digit: "-123456" becomes "-123,456", with no comma after the minus.
    for (int at = static_cast<int>(digits.size()) - 3; at > first; at -= 3) digits.insert(at, 1, ',');
    return digits;
}

std::string Format::Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounds before formatting, since fmt would turn the exact tie 2.25 into "2.2" instead of
    // "2.3".
    const double rounded = std::round(value * scale) / scale;
    return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
}

std::string Format::Trimmed(double value, int decimals) {
    std::string text = Fixed(value, decimals);
    // Without a point the zeros count: "10" must not become "1".
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Format::MinutesSeconds(double seconds) {
    const int64_t whole = WholeSeconds(seconds);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string Format::HoursMinutesSeconds(double seconds) {
    const int64_t whole = WholeSeconds(seconds);
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::optional<int> Format::ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<int64_t> Format::ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<double> Format::ParseDouble(std::string_view text) {
    const std::optional<double> value = Parse<double>(text);
    // from_chars also reads "inf" and "nan".
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<uint64_t> Format::ParseDigits(std::string_view text) {
    // Empty text gets past this test but fails in Parse.
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return Parse<uint64_t>(text);
}
