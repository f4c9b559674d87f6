#pragma once

#include <string>
#include <vector>

#include "content/cars/model/Surface.h"
#include "content/cars/model/Wheels.h"

class JsonNode;

/// One flat shape of a lamp, grille or intake. Its corners are on the car's face: x from 0 in the middle to 0.9 at the
/// corner and on round the side, y from 0 at the bottom to 1 where the face turns into the bonnet or boot lid.
struct Patch {
    Ink ink;
    std::vector<Vec2> corners;  ///< or, for a disc, its centre alone
    float rounding = 0;         ///< m, the radius of the corners or the disc
    std::optional<Ink> frame;
    std::optional<Ink> bars;
    int rows = 0;     ///< level bars
    int columns = 0;  ///< upright bars in each half
};

/// Patches that lie on top of each other in this order.
using Detail = std::vector<Patch>;

/// A band along the sides, between two shares of their height.
struct Stripe {
    Ink ink;
    float from = 0;
    float to = 0;
};

enum class Bumpers { Flush, Black, Chrome };
enum class Spoiler { None, Lip, Wing };

/// The looks of one car, in metres. Read from data/cars: a family of bodies.json with the car's own changes.
struct CarDesign {
    static CarDesign Read(const JsonNode& look, const JsonNode& families, const JsonNode& details);

    bool Has(std::string_view extra) const { return std::ranges::find(extras, extra) != extras.end(); }

    /// The car's origin is on the ground, midway between the axles.
    float NoseZ() const { return wheelbase / 2 + frontOverhang; }
    float TailZ() const { return NoseZ() - length; }
    float CowlZ() const { return NoseZ() - length * cabin[0]; }
    float RoofFrontZ() const { return NoseZ() - length * cabin[1]; }
    float RoofRearZ() const { return NoseZ() - length * cabin[2]; }
    float CabinRearZ() const { return NoseZ() - length * cabin[3]; }
    float ArchRadius() const { return wheelRadius + archGap; }

    /// Of the right-hand wheel of axle 0 (front) or 1.
    Vec3 WheelCentre(int axle) const {
        return {(width - tyreWidth) / 2 + 0.004f, wheelRadius, wheelbase * (0.5f - axle)};
    }

    float length = 4.7f;
    float width = 1.82f;
    float wheelbase = 2.75f;
    float frontOverhang = 0.9f;
    float wheelRadius = 0.327f;
    float tyreWidth = 0.235f;
    float archGap = 0.04f;

    /// Heights above the ground, along the middle.
    float sill = 0.17f;
    float nose = 0.74f;
    float cowl = 0.96f;
    float roof = 1.4f;
    float deck = 1.02f;
    float tail = 1.f;

    /// Where the windscreen starts and ends, and the rear window, as shares of the length from the nose.
    Vec4 cabin{0.27f, 0.44f, 0.7f, 0.86f};
    /// Between the side windows, as shares of the cabin's length. The first is behind the front door.
    std::vector<float> pillars{0.52f};
    /// Where the side windows end at the top and at the bottom, as shares of the cabin's side.
    Vec2 windowEnd{0.86f, 0.9f};
    int doors = 4;

    float roundness = 0.7f;  ///< 0 folded from flat sheet .. 1 a pebble
    float rake = 0.06f;      ///< how far the face leans back
    float tumble = 0.19f;    ///< how far the side windows lean in
    float haunch = 0.015f;   ///< how far the waist is drawn in between the wheels
    float flare = 0.015f;    ///< how far the wheel arches stand out
    float bulge = 0.015f;    ///< of the bonnet's middle

    Bumpers bumpers = Bumpers::Flush;
    Spoiler spoiler = Spoiler::None;
    int exhausts = 2;
    float plateHeight = 0.66f;  ///< the rear plate's, as a share of the tail's
    std::vector<Detail> front;
    std::vector<Detail> rear;
    std::vector<Stripe> stripes;

    /// Any of "bed", "cladding", "chromeTrim", "darkRoof", "paintedPillars", "roofRails", "spareWheel", "rollBar",
    /// "pushBar", "lightBar", "scoop", "sideIntake", "splitter", "steps", "racingStripes".
    std::vector<std::string> extras;
    RimStyle rim;
    Color upholstery = Color::Hex(0x54504C);
};
