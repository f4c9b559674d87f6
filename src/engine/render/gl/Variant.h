#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/gl/Program.h"

namespace gl {

/// How a texture unit is sampled: one bit each.
enum Sampling : uint8_t {
    kSampledRepeat = 1 << 0,
    kSampledMipmaps = 1 << 1,
    kSampledRoughMipmaps = 1 << 2,  ///< the nearest level only, for pictures that lose detail at low quality
    kSampledDepth = 1 << 3,         ///< a shadow map, compared with the depth looked up
    kSampledPoint = 1 << 4,         ///< the nearest texel, without blending
    kSampledOddWidth = 1 << 5,      ///< a width that is no power of two
    kSampledOddHeight = 1 << 6,
};

/// The bits of a texture's size that its `Sampling` holds.
uint8_t SamplingOfSize(Vec2i size);

/// A program as a draw runs it, with all that a driver may compile into its code beside the source: where it draws,
/// how it blends and tests depth, and how it samples each unit. A software driver builds a program's code anew for
/// each of these that it meets, and takes long for it; a phone's driver does the same for some of them.
struct Variant {
    /// `samples` for the screen: the window, or the picture of the screen's size that stands for it.
    static constexpr int kScreen = 0;
    /// `samples` for a target of depths alone: a shadow map.
    static constexpr int kDepthsAlone = -1;

    Shader shader = Shader::Surface;
    uint32_t features = 0;
    int samples = 1;  ///< of the target drawn into, or `kScreen` or `kDepthsAlone`
    bool blend = false;
    bool depthTest = false;
    bool depthWrite = false;
    std::array<uint8_t, kUnits> units{};  ///< the `Sampling` of each unit that the program samples; 0 for the others

    auto operator<=>(const Variant&) const = default;

    /// One line, as in "Surface TEXTURED+MATTE samples=4 blend=0 depth=1 write=1 units=3,0,0,0,0".
    std::string ToText() const;
    /// None for a line that `ToText` did not write.
    static std::optional<Variant> FromText(std::string_view line);
};

}  // namespace gl
