#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

/// What kind of thing an object is, for cameras and physics queries.
enum class Layer : uint8_t {
    Default,
    UI,
    Road,      ///< paved ground
    Ground,    ///< all other ground
    Car,       ///< players' cars
    Traffic,   ///< computer-driven cars
    Obstacle,  ///< small convex solids beside and on the road
    Scenery,   ///< large solids
    Detail,    ///< decoration without a collider
    Trigger,
    Preview,    ///< drawn only into textures
    Character,  ///< people on foot, whom bodies pass through
    Count
};

std::optional<Layer> LayerNamed(std::string_view name);

/// A set of layers: `LayerMask{Layer::Road, Layer::Ground}`.
struct LayerMask {
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : bits(1u << static_cast<unsigned>(layer)) {}
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (Layer layer : layers) bits |= LayerMask(layer).bits;
    }

    static constexpr LayerMask FromBits(uint32_t bits) {
        LayerMask mask;
        mask.bits = bits;
        return mask;
    }
    static constexpr LayerMask All() { return FromBits(~0u); }

    constexpr bool Has(Layer layer) const { return (bits & LayerMask(layer).bits) != 0; }
    constexpr LayerMask With(LayerMask other) const { return FromBits(bits | other.bits); }
    constexpr LayerMask Without(LayerMask other) const { return FromBits(bits & ~other.bits); }
    bool operator==(const LayerMask&) const = default;

    uint32_t bits = 0;
};
