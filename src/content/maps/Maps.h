#pragma once

#include <array>
#include <string_view>

#include "content/maps/MapLayout.h"
#include "engine/physics/PhysicsMaterial.h"

/// The five maps, each built from its plan in data/maps.
///
/// Layers: `Road` is all paving and `Ground` the sand. `Obstacle` holds the small convex solids that count for near
/// misses (posts, palms, barrels) and `Scenery` the buildings and barriers; both are tagged "Environment".
/// A minimap needs only `Road` and `Ground`. The horizon needs a camera's default far plane.
namespace maps {

/// In the order of the game's map indices.
inline constexpr std::array<std::string_view, 5> kNames = {"AlFurousiya", "Baramel", "OthaimAlSali", "City", "Binban"};

/// Builds a map, with its sky and light, as a child of `parent`, which must stand at the origin.
/// Throws for an unknown name or a broken plan.
MapLayout Build(std::string_view name, Object& parent);

/// The middle lines of a map's roads in x and z, to draw its outline from. A loop ends on its first point.
std::vector<std::vector<Vec2>> RoadLines(std::string_view name);

/// The materials of the ground colliders, named "asphalt" and "sand".
const PhysicsMaterialPtr& Asphalt();
const PhysicsMaterialPtr& Sand();

}  // namespace maps
