/*
 * Converts colors between float channels, HSV, hex text and packed integers. Hue runs from 0 to 1
 * for a full turn, and everything written as bytes goes through ToByte, which clamps channels
 * outside 0..1.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

namespace {

constexpr float kHueSectors = 6.f;

std::uint32_t ToByte(float channel) {
    return static_cast<std::uint32_t>(math::RoundToInt(math::Clamp01(channel) * 255.f));
}

}  // namespace

Color Color::FromHsv(float hue, float saturation, float value, float alpha) {
    const auto channel = [&](float offset) {
        const float sector = math::Repeat(offset + hue * kHueSectors, kHueSectors);
        // All channels follow one curve, shifted by their offset. For hue 0 at full saturation and
        // value, red has sector 5 and loses nothing, while green at 3 and blue at 1 lose
        // everything.
        return value - value * saturation * math::Clamp01(std::min(sector, 4.f - sector));
    };
    return {channel(5.f), channel(3.f), channel(1.f), alpha};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    const bool isShort = text.size() == 3 || text.size() == 4;
    if (!isShort && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t digits = isShort ? 1 : 2;
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        std::uint8_t value = 0;
        // Parsing has to use up every digit, so "1g" is refused instead of being read as 1.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // Multiplying by 0x11 doubles a short digit: 8 becomes 0x88 and F becomes 0xFF.
        bytes[i] = isShort ? value * 0x11 : value;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Hsv Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys and black have no hue, and the divisions below would be by zero.
    if (chroma <= 0.f || value <= 0.f) return {0.f, 0.f, value};

    float sector = 4.f + (r - g) / chroma;
    if (value == r) {
        sector = (g - b) / chroma;
    } else if (value == g) {
        sector = 2.f + (b - r) / chroma;
    }
    // Reds that lean to blue have a negative sector, which Repeat wraps: (1, 0, 0.5) gives -0.5 /
    // 6, so a hue of about 0.917.
    return {math::Repeat(sector / kHueSectors, 1.f), chroma / value, value};
}

std::string Color::ToHex() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexWithAlpha() const {
    return fmt::format("{}{:02X}", ToHex(), ToByte(a));
}

std::uint32_t Color::Packed() const {
    // Red sits in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF.
    return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16 | ToByte(a) << 24;
}
