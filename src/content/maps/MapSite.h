#pragma once

#include <array>

#include "content/maps/MapLayout.h"
#include "content/maps/MapPlan.h"
#include "content/maps/things/Model.h"
#include "content/maps/things/Thing.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"

class SceneryRenderer;

namespace maps {

/// A map while it is being built.
class MapSite {
public:
    MapPlan plan;
    Object& root;
    MapLayout layout;
    Random random;
    /// Owned by a road's index, or by the number of roads plus a pad's index.
    PlotIndex paved;
    /// The part of it that interrupts a road: other roads and roundabouts, but not the pads beside it.
    PlotIndex throughways;
    /// Ground that something stands on.
    PlotIndex taken;
    /// The shapes of the three mesh colliders.
    MeshBuilder roadSurface;
    MeshBuilder sandSurface;
    MeshBuilder barriers;

    MapSite(MapPlan plan, Object& root);

    /// Adds to the picture. The recipe runs when its place is first seen, so it must own what it uses.
    void Draw(Batch batch, const Bounds& bounds, std::function<void(Model&)> recipe);

    bool HasRoomFor(const Thing& thing, const Pose& pose) const;
    /// Stands a thing on the ground, with its colliders, and marks its plot as taken.
    void Place(const Thing& thing, const Pose& pose);

    Object& AddTrigger(std::string name, const Pose& pose, Vec3 size);
    void FinishColliders();

private:
    void AddSolids(const Thing& thing, const Pose& pose);

    std::array<SceneryRenderer*, static_cast<size_t>(Batch::Count)> batches;
    Object& solids;
};

}  // namespace maps
