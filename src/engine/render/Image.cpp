/*
 * Holds pictures as rows of four-byte pixels and moves them to and from PNG through the stb
 * libraries. Loading reads the whole file and hands it to `DecodePng`, which checks size and
 * signature before unpacking; saving encodes in memory first and then writes. Bad input gives an
 * empty optional, while a failed save throws.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

namespace {

constexpr int kChannels = 4;
constexpr int kLargestSide = 8192;
constexpr size_t kLargestFile = 256 << 20;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

uint8_t ToByte(float channel) {
    // Rounds to the nearest step, so 0.5 gives 128. The comparison also sends NaN to 0, which a
    // cast could not take.
    return channel > 0.f ? static_cast<uint8_t>(std::min(channel, 1.f) * 255.f + 0.5f) : 0;
}

}  // namespace

Pixel Pixel::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Pixel::ToColor() const {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// Negative sizes become 0. The pixel count uses the members, already limited, and not the
// parameters of the same name.
Image::Image(int width, int height, const Color& fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * this->height, Pixel::From(fill)) {}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof kPngSignature || bytes.size() > kLargestFile) return std::nullopt;
    if (!std::ranges::equal(bytes.first(sizeof kPngSignature), kPngSignature)) return std::nullopt;

    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, nullptr)) return std::nullopt;
    // Checked from the header alone, before memory is taken: a small file can announce a huge
    // picture. The largest allowed unpacks to 8192 * 8192 * 4 bytes, 256 MiB.
    if (width > kLargestSide || height > kLargestSide) return std::nullopt;

    // Asking for four channels makes stb fill in the missing ones, so the buffer has the layout of
    // `Pixel`.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), size, &width, &height, nullptr, kChannels);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::copy_n(reinterpret_cast<const Pixel*>(decoded), image.pixels.size(), image.pixels.begin());
    stbi_image_free(decoded);
    return image;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kLargestFile) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return DecodePng(bytes);
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> bytes;
    if (pixels.empty()) return bytes;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the output
    // vector comes in through `target`.
    const auto append = [](void* target, void* data, int size) {
        auto& out = *static_cast<std::vector<uint8_t>*>(target);
        out.insert(out.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, kChannels, pixels.data(), width * kChannels);
    return bytes;
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::vector<uint8_t> bytes = EncodePng();
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors that the stream's buffer would still hide.
    if (!stream.flush()) throw std::runtime_error("Cannot write " + file.string());
}

void Image::Paste(const Image& source, int x, int y) {
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width, width);
    // A negative count must not reach the copy. Ten columns pasted at x = -3 into a picture five
    // wide give left 0 and right 5: source columns 3 to 7 are copied.
    if (left >= right) return;
    for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
        std::copy_n(&source.At(left - x, row - y), right - left, &At(left, row));
    }
}

Image Image::Resized(int newWidth, int newHeight) const {
    constexpr int kAlphaChannel = 3;
    Image resized(newWidth, newHeight);
    if (pixels.empty() || resized.pixels.empty()) return resized;
    // Filters in linear light and weights colours by alpha, so that clear pixels don't tint the
    // edges.
    stbir_resize_uint8_srgb(&pixels[0].r, width, height, 0, &resized.pixels[0].r, newWidth, newHeight, 0, kChannels,
                            kAlphaChannel, 0);
    return resized;
}

void Image::FlipVertically() {
    // With no width there are no pixels to take the address of, even if there is a height. The
    // middle row of an odd height stays put.
    if (width == 0) return;
    for (int row = 0; row < height / 2; ++row)
        std::swap_ranges(&At(0, row), &At(0, row) + width, &At(0, height - 1 - row));
}
