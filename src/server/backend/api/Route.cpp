/*
 * Turns request text into checked values for the handlers. A query parameter that is absent or
 * unusable falls back to a default, a bad integer comes back as nothing, and a bad name throws a
 * BackendError.
 */
#include "server/backend/api/Route.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"

namespace backend {

std::string Call::Parameter(const std::string& name) const {
    const auto parameter = query.find(name);
    return parameter == query.end() ? std::string() : parameter->second;
}

int Call::Limit(int most) const {
    const std::string digits = Parameter("limit");
    int limit = 0;
    // The result goes unchecked because unreadable or overflowing text leaves `limit` at 0, which
    // then means `most`. With `most` 100, "20" gives 20, while "250", "-5" and "abc" give 100.
    std::from_chars(digits.data(), digits.data() + digits.size(), limit);
    return limit > 0 ? std::min(limit, most) : most;
}

std::optional<std::int64_t> ReadInteger(std::string_view digits) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the check of `end` is what
    // turns "12x" away.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void RequireName(std::string_view what, std::string_view name, std::size_t mostBytes) {
    const auto isControl = [](unsigned char byte) { return byte < ' ' || byte == 0x7F; };
    if (name.empty() || name.size() > mostBytes || std::ranges::any_of(name, isControl) || !Text::IsValidUtf8(name)) {
        throw BackendError::Invalid(fmt::format("The {} must be 1 to {} bytes of plain text.", what, mostBytes));
    }
}

}  // namespace backend
