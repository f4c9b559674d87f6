#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace maps {

class Model;

/// Scenery is drawn in batches, which differ in how far they are seen and whether they cast shadows.
enum class Batch { Horizon, Land, Paving, Markings, Furniture, Buildings, Landmarks, Count };

/// Something that a plan can stand on the ground. It is modelled around the middle of its plot with its front
/// towards -z, which in a row is towards the road; the nearest traffic then comes from +x.
struct Thing {
    struct Solid {
        Vec3 base;  ///< the middle of its bottom face
        Vec3 size;
    };

    std::string_view name;
    Batch batch;
    Vec3 size;  ///< m: its plot, and its greatest height
    std::vector<Solid> solids;
    void (*model)(Model&);

    /// Null when there is none.
    static const Thing* Named(std::string_view name);
};

std::span<const Thing> Nature();
std::span<const Thing> StreetFurniture();
std::span<const Thing> Houses();
std::span<const Thing> Industry();
std::span<const Thing> Landmarks();

}  // namespace maps
