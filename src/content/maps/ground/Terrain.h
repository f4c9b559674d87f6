#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace maps {

class MapSite;

/// The height of the sand on a grid: level around everything built, and rising into dunes away from it.
class Terrain {
public:
    /// Of level ground: a little below the roads.
    static constexpr float kLevel = -0.05f;
    static constexpr float kStep = 16.f;
    /// The grid is drawn in square blocks of this many steps.
    static constexpr int kBlockSteps = 16;

    explicit Terrain(const MapSite& site);

    /// The ground that a plan's terrain covers.
    static Rect ExtentFor(const Rect& area);

    Vec2i Steps() const { return steps; }
    Vec3 PointAt(Vec2i node) const;
    Vec3 NormalAt(Vec2i node) const;
    float HeightAt(Vec2 point) const;
    bool IsLevel(Vec2i from, Vec2i to) const;

private:
    float Height(int x, int y) const;
    std::vector<float> DistancesToBuiltGround(const MapSite& site) const;

    Rect extent;
    Vec2i steps;
    std::vector<float> heights;
};

class Model;

/// Models the block of the grid whose lowest node is `corner`, in the look that `model` asks for.
void ModelTerrainBlock(Model& model, const Terrain& terrain, Vec2i corner, const Color& sand);

/// Adds it to the picture and to the sand's collider.
void AddTerrain(MapSite& site, const std::shared_ptr<const Terrain>& terrain);

/// The sand's colour at a place, with its slow changes.
Color SandColor(const Color& sand, Vec3 point);
Vec2 SandUv(Vec3 point);

}  // namespace maps
