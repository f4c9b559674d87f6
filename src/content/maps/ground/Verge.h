#pragma once

#include <functional>
#include <memory>

#include "content/maps/ground/Path.h"
#include "content/maps/things/Model.h"
#include "content/maps/things/Thing.h"

namespace maps {

class MapSite;

/// An unbroken stretch of a line that follows a path at one side: what kerbs, barriers and lane paint are laid along.
struct Verge {
    /// A point of a cross-section. A cross-section runs outwards, and faces up where it does.
    struct Point {
        float out;
        float height;
        float u = 0.f;
        float shade = 1.f;
    };

    std::shared_ptr<const Path> path;
    float side = 1.f;    ///< -1 when outwards is to the left
    float offset = 0.f;  ///< m outwards from the path
    float from = 0.f;
    float to = 0.f;
    /// Whether each end is a real one, or goes on in another piece.
    bool startsHere = true;
    bool endsHere = true;

    static Verge Along(std::shared_ptr<const Path> path, float side, float offset);

    Vec3 PointAt(const Station& station, float out = 0.f, float height = 0.f) const {
        return station.Beside(side * (offset + out), height);
    }

    /// The stretches of it where `isWanted` holds.
    std::vector<Verge> Where(const std::function<bool(const Station&)>& isWanted) const;
    /// Adds it to the picture in pieces short enough to be culled.
    void Draw(MapSite& site, Batch batch, float reach, const std::function<void(Model&, const Verge&)>& recipe) const;

    /// Draws a cross-section along it, with sharp edges. It sinks to the ground over `ramp` metres at a real end.
    /// The texture repeats every `repeat` metres.
    void Sweep(MeshBuilder& mesh, std::span<const Point> section, const Color& color, float ramp = 0.f,
               float repeat = 1.f) const;
};

}  // namespace maps
