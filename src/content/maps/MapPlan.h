#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/maps/ground/Path.h"
#include "content/maps/ground/PlotIndex.h"
#include "engine/render/Lighting.h"

namespace maps {

struct Thing;

/// A map as its designer wrote it in data/maps. Lengths are metres and points are x and z.
struct MapPlan {
    /// What runs along the rim of a piece of paving.
    enum class Edge { Sand, Sidewalk, Guardrail };
    /// What parts the two directions of a road.
    enum class Median { Paint, Planted, Barrier };

    /// Things side by side along a road, each facing it.
    struct Row {
        std::vector<const Thing*> things;  ///< one is picked for each place
        std::vector<float> sides;          ///< -1 left, 1 right, 0 on the median
        float setback = 0.f;               ///< from the road's edge
        float gap = 0.f;                   ///< between neighbours
        float chance = 1.f;
        Rect within;
    };

    struct Road {
        static constexpr float kLaneWidth = 4.2f;
        static constexpr float kShoulder = 1.8f;

        std::shared_ptr<const Path> path;
        int lanes = 1;      ///< each way
        float speed = 0.f;  ///< m/s of the traffic, which only loops carry
        Edge edge = Edge::Sand;
        Median median = Median::Paint;
        std::vector<Row> rows;

        /// From the middle to where the lanes begin, and to the end of the asphalt.
        float InnerEdge() const;
        float HalfWidth() const { return InnerEdge() + lanes * kLaneWidth + kShoulder; }
        /// Lane 0 is the innermost.
        float LaneOffset(int lane) const { return InnerEdge() + (lane + 0.5f) * kLaneWidth; }
    };

    struct Pad {
        enum class Use { Drifting, Parking, Roundabout, Forecourt };

        Plot plot;
        Use use = Use::Drifting;
        Edge edge = Edge::Sand;

        float IslandRadius() const { return use == Use::Roundabout ? plot.size.x * 0.24f : 0.f; }
    };

    struct Landmark {
        const Thing* thing;
        Pose pose;
    };

    /// Things strewn over whatever ground is free.
    struct Scatter {
        std::vector<const Thing*> things;
        int count = 0;  ///< places tried
        Rect within;
        bool aligned = false;  ///< square to the axes, on levelled ground
    };

    struct PropGroup {
        enum class Kind { Cone, Barrel, Crate };

        Kind kind;
        Vec2 from;
        Vec2 to;
        int count = 0;
    };

    struct Sign {
        std::string english;
        std::string arabic;
        Color color;
    };

    /// What the street scoring pays for holding a speed for ten seconds: a speed the map's roads allow between their
    /// junctions, bends and traffic.
    struct SpeedBonus {
        float kmh = 0.f;
        float points = 0.f;
    };

    struct Land {
        Color sand;
        Color rock;
        float duneHeight = 0.f;
        float duneSetback = 0.f;  ///< from the roads to where the dunes have their full height
        float cliffHeight = 0.f;  ///< on the horizon
    };

    /// Throws an error that names the file and the field.
    static MapPlan Load(std::string_view name);

    uint64_t seed = 0;
    Rect area;
    Lighting lighting;
    bool lampsOn = false;
    Land land;
    SpeedBonus speedBonus;
    std::vector<Road> roads;  ///< the first holds the start and the long straight
    std::vector<Pad> pads;    ///< the first is the arena
    Vec2 start;
    /// Each lies beside the road nearest to its point, on the point's side.
    std::vector<Vec2> fuelStations;
    std::vector<Vec2> speedCameras;
    std::vector<Landmark> landmarks;
    std::vector<Scatter> scatters;
    std::vector<PropGroup> props;
    std::vector<Sign> signs;  ///< in the order of `SignFace`
};

}  // namespace maps
