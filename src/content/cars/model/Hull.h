#pragma once

#include "content/cars/model/CarDesign.h"
#include "engine/math/Curve.h"

/// The bare right half of a body, before anything is cut from it: a wall that runs from the middle of the nose to the
/// middle of the tail with the deck on top, and on that the cabin's wall with the roof.
class Hull {
public:
    /// The cabin wall's chart runs through these from the windscreen's middle, and upwards from 0 to 1.
    static constexpr float kWindscreenEnd = 1, kSideStart = 2, kSideEnd = 3, kRearWindowStart = 4,
                           kRearWindowMiddle = 5;

    /// `coarsest`, for a car only a few pixels long, takes fewer steps along its sides and up its walls still.
    Hull(const CarDesign& design, bool coarse, bool coarsest = false);

    float DeckHeight(float x, float z) const;
    float RoofHeight(float x, float z) const;

    const CarDesign& design;
    const bool coarse;
    const bool coarsest;

    /// The wall's chart is metres from the middle of the nose, and the share of its height.
    Surface wall;
    /// The deck's and the roof's chart is the share of the way out from the middle, and z.
    Surface deck;
    Surface floor;
    Surface cabinWall;
    Surface roof;

    /// The wall half way up, from the nose to the tail.
    std::vector<SurfacePoint> waist;
    /// The cabin's outline on the deck, as (x, z).
    std::vector<Vec2> cabinPlan;
    /// Along the wall's chart: the two corners and its end.
    float frontCorner = 0, rearCorner = 0, perimeter = 0;

private:
    void BuildBody();
    void BuildCabin();
    float WidthFactor(float z) const;
    float SillHeight(float z) const;
    Vec2 DrawIn(Vec2 plan, Vec3 inset) const;

    Curve spine;
};
