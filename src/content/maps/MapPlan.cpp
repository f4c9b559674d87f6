/*
 * Reads a map's JSON file into a `MapPlan`, turning words into enumerators, names into things and
 * km/h into m/s. `Load` checks the name and the lists that must not be empty, then passes each
 * part to a small reader. A reader that meets a bad value calls `Fail` on its node, which throws,
 * so the code after such a check can rely on the value. The map's area is read before the rest
 * because rows and scatters without a region of their own use it.
 */
#include "content/maps/MapPlan.h"

#include <algorithm>

#include "content/maps/Maps.h"
#include "content/maps/things/Thing.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assets.h"

namespace maps {
namespace {

// Applies a reader to each item in the order of the file. The item type follows from what the
// reader returns, so the same helper serves roads, pads, rows and signs.
template <class Read>
auto ReadEach(const JsonNode& list, Read read) {
    std::vector<std::invoke_result_t<Read, const JsonNode&>> items;
    for (const JsonNode& item : list.Items()) items.push_back(read(item));
    return items;
}

Color ReadColor(const JsonNode& node) {
    const std::optional<Color> color = Color::Parse(node.String());
    if (!color) node.Fail("must be a colour such as #FFB020");
    return *color;
}

// The four numbers are the least x and z, then the greatest x and z. A missing node gives the
// fallback.
Rect ReadRect(const JsonNode& node, const Rect& fallback) {
    if (!node) return fallback;
    const auto corners = node.As<Vec4>();
    return Rect::FromMinMax({corners.x, corners.y}, {corners.z, corners.w});
}

// The plan keeps the pointer and does not copy the thing.
const Thing* ReadThing(const JsonNode& node) {
    const Thing* thing = Thing::Named(node.String());
    if (!thing) node.Fail("is not the name of a thing");
    return thing;
}

// Rows and scatters dereference a random pick from this list, so it must hold something.
std::vector<const Thing*> ReadThings(const JsonNode& list) {
    if (list.Size() == 0) list.Fail("must name at least one thing");
    return ReadEach(list, ReadThing);
}

// The words stand in the order of the enumerators, here and in the other calls of `Enum`; a new
// enumerator needs its word at the same position. No entry means sand.
MapPlan::Edge ReadEdge(const JsonNode& node) {
    return node ? node.Enum<MapPlan::Edge>({"sand", "sidewalk", "guardrail"}) : MapPlan::Edge::Sand;
}

Lighting ReadLighting(const JsonNode& node) {
    // The direction to the sun is the forward axis turned by the bearing about the vertical and by
    // the negated height as pitch, both in degrees.
    return {.toSun = math::Euler(-node["sunHeight"].Float(), node["sunBearing"].Float(), 0.f) * math::kForward,
            .sunColor = ReadColor(node["sunColor"]),
            .sunStrength = node["sunStrength"].Float(),
            .skyLight = ReadColor(node["skyLight"]),
            .groundLight = ReadColor(node["groundLight"]),
            .zenithColor = ReadColor(node["zenithColor"]),
            .horizonColor = ReadColor(node["horizonColor"]),
            .glowColor = ReadColor(node["glowColor"]),
            .groundColor = ReadColor(node["groundColor"]),
            .cloudColor = ReadColor(node["cloudColor"]),
            .fogDistance = node["fogDistance"].Float()};
}

MapPlan::Row ReadRow(const JsonNode& node, const Rect& area) {
    // Indexed by the word for the side, so "both" gives two passes along the road and "median" one
    // at offset 0. Without a word, index 0 also means both.
    const std::vector<float> sides[] = {{-1.f, 1.f}, {-1.f}, {1.f}, {0.f}};
    // The gap is kept from going below zero because `PlaceRow` steps forward by a thing's width
    // plus the gap; a large negative one would walk backwards and never reach the road's end. A
    // chance left out is 1.
    return {.things = ReadThings(node["things"]),
            .sides = sides[node["side"] ? node["side"].Enum<int>({"both", "left", "right", "median"}) : 0],
            .setback = node["setback"].Float(0.f),
            .gap = std::max(node["gap"].Float(), 0.f),
            .chance = node["chance"].Float(1.f),
            .within = ReadRect(node["within"], area)};
}

MapPlan::Road ReadRoad(const JsonNode& node, const Rect& area) {
    // The third number of a corner may be left out and is then 0.
    const auto corners = ReadEach(node["corners"], [](const JsonNode& corner) {
        return Path::Corner{{corner[0].Float(), corner[1].Float()}, corner[2].Float(0.f)};
    });
    const bool loop = node["loop"].Bool(false);
    // Two points make an open road, but a loop needs three to enclose anything.
    if (corners.size() < (loop ? 3u : 2u)) node["corners"].Fail("are too few");
    // There is at least one lane each way, whatever the file says. Speeds become m/s, so 72 km/h
    // is stored as 20, and a road without one gets 0.
    return {.path = std::make_shared<Path>(corners, loop),
            .lanes = std::max(node["lanes"].Int(), 1),
            .speed = node["speedKmh"].Float(0.f) / math::kMpsToKmh,
            .edge = ReadEdge(node["edge"]),
            .median = node["median"] ? node["median"].Enum<MapPlan::Median>({"paint", "planted", "barrier"})
                                     : MapPlan::Median::Paint,
            .rows = ReadEach(node["rows"], [&](const JsonNode& row) { return ReadRow(row, area); })};
}

// A pad is given by either a radius or a size. A radius of 30 makes a 60 by 60 m plot with corners
// of 30 m, which is a circle; a size gets corners of 8 m. Forecourts have no word here, since
// `AddFuelStations` adds them.
MapPlan::Pad ReadPad(const JsonNode& node) {
    constexpr float kCornerRadius = 8.f;
    const bool round = node.Has("radius");
    const Vec2 size = round ? Vec2(2.f * node["radius"].Float()) : node["size"].As<Vec2>();
    return {
        .plot = {.centre = node["at"].As<Vec2>(), .size = size, .cornerRadius = round ? size.x / 2.f : kCornerRadius},
        .use = node["use"].Enum<MapPlan::Pad::Use>({"drifting", "parking", "roundabout"}),
        .edge = ReadEdge(node["edge"])};
}

// Only the point and the yaw come from the file; `PlaceLandmarks` adds the height of the ground.
MapPlan::Landmark ReadLandmark(const JsonNode& node) {
    return {ReadThing(node["thing"]), {InWorld(node["at"].As<Vec2>()), math::Euler(0.f, node["yaw"].Float(0.f), 0.f)}};
}

MapPlan::Scatter ReadScatter(const JsonNode& node, const Rect& area) {
    return {ReadThings(node["things"]), node["count"].Int(), ReadRect(node["within"], area),
            node["aligned"].Bool(false)};
}

MapPlan::PropGroup ReadProps(const JsonNode& node) {
    return {node["kind"].Enum<MapPlan::PropGroup::Kind>({"cone", "barrel", "crate"}), node["from"].As<Vec2>(),
            node["to"].As<Vec2>(), node["count"].Int()};
}

MapPlan::Sign ReadSign(const JsonNode& node) {
    return {node["en"].String(), node["ar"].String(), ReadColor(node["color"])};
}

MapPlan::Land ReadLand(const JsonNode& node) {
    return {ReadColor(node["sand"]), ReadColor(node["rock"]), node["duneHeight"].Float(), node["duneSetback"].Float(),
            node["cliffHeight"].Float()};
}

}  // namespace

// Lane positions and the road's width both build on this. A planted median with two lanes each way
// puts the innermost lane's centre at 3.4 + 2.1 = 5.5 m and the asphalt's end at 3.4 + 8.4 + 1.8 =
// 13.6 m. With paint the two directions meet at the middle line.
float MapPlan::Road::InnerEdge() const {
    switch (median) {
        case Median::Planted: return 3.4f;
        case Median::Barrier: return 1.6f;
        case Median::Paint: break;
    }
    return 0.f;
}

MapPlan MapPlan::Load(std::string_view name) {
    // Comes first because the name becomes part of a file path.
    if (std::ranges::count(kNames, name) == 0)
        throw std::invalid_argument(fmt::format("There is no map named '{}'", name));
    const JsonNode file = platform::LoadData(fmt::format("maps/{}.json", name));
    // Later steps count on a first road and a first pad, and an empty area would leave nowhere to
    // build.
    for (const char* list : {"area", "roads", "pads"}) {
        if (file[list].Size() == 0) file[list].Fail("must not be empty");
    }

    const Rect area = ReadRect(file["area"], {});
    MapPlan plan{
        .seed = static_cast<uint64_t>(file["seed"].Int()),
        .area = area,
        .lighting = ReadLighting(file["light"]),
        .lampsOn = file["lampsOn"].Bool(false),
        .land = ReadLand(file["land"]),
        .speedBonus = {.kmh = file["speedBonus"]["kmh"].Float(), .points = file["speedBonus"]["points"].Float()},
        .roads = ReadEach(file["roads"], [&](const JsonNode& road) { return ReadRoad(road, area); }),
        .pads = ReadEach(file["pads"], ReadPad),
        .start = file["start"].As<Vec2>(),
        .fuelStations = file["fuelStations"].As<std::vector<Vec2>>(),
        .speedCameras = file["speedCameras"].As<std::vector<Vec2>>(),
        .landmarks = ReadEach(file["landmarks"], ReadLandmark),
        .scatters = ReadEach(file["scatters"], [&](const JsonNode& item) { return ReadScatter(item, area); }),
        .props = ReadEach(file["props"], ReadProps),
        .signs = ReadEach(file["signs"], ReadSign)};
    // The shared signs follow the map's own: after three of those, the first shared one has index
    // 3. The index matters because faces are looked up by position.
    for (const JsonNode& sign : platform::LoadData("maps/signs.json").Items()) plan.signs.push_back(ReadSign(sign));
    return plan;
}

}  // namespace maps
