#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A 128-bit identifier.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    /// Random (version 4).
    static Guid New();
    /// Reads either of the two forms below, in any case.
    static std::optional<Guid> Parse(std::string_view text);
    /// Whether the text has the form of `ToHex`, in any case.
    static bool IsHex(std::string_view text);

    /// Lower case, in groups of 8-4-4-4-12 digits.
    std::string ToString() const;
    /// 32 lower-case digits without hyphens.
    std::string ToHex() const;

    auto operator<=>(const Guid&) const = default;
};
