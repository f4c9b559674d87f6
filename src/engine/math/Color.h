#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

/// Hue, saturation and value, each 0..1.
struct Hsv {
    float h = 0.f;
    float s = 0.f;
    float v = 0.f;
};

/// An sRGB colour with straight alpha, each channel 0..1. White unless given.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    static constexpr Color White() { return {1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Gray(float level = 0.5f) { return {level, level, level}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f}; }
    static constexpr Color Yellow() { return {1.f, 1.f, 0.f}; }
    static constexpr Color Cyan() { return {0.f, 1.f, 1.f}; }
    static constexpr Color Magenta() { return {1.f, 0.f, 1.f}; }

    /// From channels of 0..255.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {FromByte(red), FromByte(green), FromByte(blue), FromByte(alpha)};
    }
    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.f) {
        return {FromByte(rgb >> 16 & 0xFF), FromByte(rgb >> 8 & 0xFF), FromByte(rgb & 0xFF), alpha};
    }
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1.f);
    /// Reads RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading '#'.
    static std::optional<Color> Parse(std::string_view text);

    Hsv ToHsv() const;
    /// "RRGGBB", without a '#'.
    std::string ToHex() const;
    /// "RRGGBBAA", without a '#'.
    std::string ToHexWithAlpha() const;
    /// Four bytes with red in the lowest, the order of an RGBA8 pixel in memory.
    std::uint32_t Packed() const;
    Vec3 ToVec3() const { return {r, g, b}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker, with the same alpha.
    constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    /// Perceived brightness, 0..1.
    constexpr float Luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    /// Scales alpha too; see Shaded.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;

private:
    static constexpr float FromByte(std::int64_t byte) { return static_cast<float>(byte) / 255.f; }
};

namespace math {

constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

constexpr Color Lerp(Color from, Color to, float t) {
    return t >= 1.f ? to : LerpUnclamped(from, to, Clamp01(t));
}

}  // namespace math
