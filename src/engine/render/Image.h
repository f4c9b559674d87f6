#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"

/// Eight bits a channel, sRGB, with straight alpha.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static Pixel From(const Color& color);
    Color ToColor() const;
    bool operator==(const Pixel&) const = default;
};

/// A picture in memory. Pixel (0, 0) is the top left corner.
class Image {
public:
    Image() = default;
    Image(int width, int height, const Color& fill = Color::Clear());

    /// Nothing when the bytes are not a PNG, or one too large for a texture.
    static std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
    static std::optional<Image> LoadPng(const std::filesystem::path& file);
    std::vector<uint8_t> EncodePng() const;
    /// Creates the folder too. Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::span<Pixel> Pixels() { return pixels; }
    std::span<const Pixel> Pixels() const { return pixels; }

    /// Copies `source` with its top left corner at (x, y). What falls outside is dropped.
    void Paste(const Image& source, int x, int y);
    Image Resized(int newWidth, int newHeight) const;
    void FlipVertically();

private:
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};
