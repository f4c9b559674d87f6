/*
 * Turns the JSON description of a car into a CarDesign. Read applies the body family first and the
 * car's own look second, through the same ReadShape, so that the look overrides single values and
 * adds to the lists. Lamps, grilles and the like are given by name and looked up in the table of
 * details. Bad input is reported through Fail on the node that holds it.
 */
#include "content/cars/model/CarDesign.h"

#include "engine/core/JsonNode.h"

namespace {

Color ReadColor(const JsonNode& node) {
    const std::optional<Color> color = Color::Parse(node.String());
    // Fail must not return, since the empty optional would be dereferenced next.
    if (!color) node.Fail("must be a colour");
    return *color;
}

/// The name of an ink, or the colour of a piece of trim.
Ink ReadInk(const JsonNode& node) {
    // These names come before colours, so "black" gives the ink of that name and not a piece of
    // trim.
    static const std::map<std::string, Ink> kNamed{
        {"paint", inks::kPaint},
        {"black", inks::kBlack},
        {"plastic", inks::kPlastic},
        {"chrome", inks::kChrome},
        {"smoked", {Finish::Chrome, Color::Hex(0x343A44)}},
        {"reflector", {Finish::Chrome, Color::Hex(0x9BA6B4)}},
        {"ruby", {Finish::Trim, Color::Hex(0x58060C)}},
        {"head", {Finish::Headlight, Color::Hex(0xDDE6F0)}},
        {"brake", {Finish::Brake, Color::Hex(0x8C0810)}},
        {"reverse", {Finish::Reverse, Color::Hex(0xC4C8CC)}},
        {"blinker", {Finish::Blinker, Color::Hex(0xC46A14)}},
    };
    const auto named = kNamed.find(node.String());
    // ReadColor runs just for names missing from the table. A misspelt ink is therefore reported
    // as a bad colour.
    return named != kNamed.end() ? named->second : Ink{Finish::Trim, ReadColor(node)};
}

Patch ReadPatch(const JsonNode& node) {
    Patch patch{.ink = ReadInk(node["ink"]),
                .rounding = node["round"].Float(0),
                .rows = node["rows"].Int(0),
                .columns = node["columns"].Int(0)};
    // A disc takes precedence over a box, and a box over a list of corners. [0.6, 0.5, 0.08]
    // becomes the single corner (0.6, 0.5) with a radius of 0.08, which replaces any "round".
    if (node.Has("disc")) {
        const Vec3 disc = node["disc"].As<Vec3>();
        patch.corners = {Vec2(disc)};
        patch.rounding = disc.z;
    } else if (node.Has("box")) {
        // Two opposite corners, not a corner and a size: [0.2, 0.3, 0.5, 0.7] spans x from 0.2 to
        // 0.5 and y from 0.3 to 0.7. The four corners are listed in order around the edge.
        const Vec4 box = node["box"].As<Vec4>();
        patch.corners = {{box.x, box.y}, {box.x, box.w}, {box.z, box.w}, {box.z, box.y}};
    } else {
        patch.corners = node["corners"].As<std::vector<Vec2>>();
    }
    if (node.Has("frame")) patch.frame = ReadInk(node["frame"]);
    if (node.Has("bars")) patch.bars = ReadInk(node["bars"]);
    return patch;
}

Detail ReadDetail(const JsonNode& name, const JsonNode& choices) {
    const JsonNode patches = choices[name.String()];
    // Blames the node with the name, not the table, so the message leads to the car that uses it.
    if (!patches) name.Fail("names nothing in the table of details");
    Detail detail;
    for (const JsonNode& patch : patches.Items()) detail.push_back(ReadPatch(patch));
    return detail;
}

void ReadShape(const JsonNode& node, CarDesign& design) {
    constexpr std::pair<const char*, float CarDesign::*> kNumbers[] = {
        {"length", &CarDesign::length},
        {"width", &CarDesign::width},
        {"wheelbase", &CarDesign::wheelbase},
        {"frontOverhang", &CarDesign::frontOverhang},
        {"wheelRadius", &CarDesign::wheelRadius},
        {"tyreWidth", &CarDesign::tyreWidth},
        {"archGap", &CarDesign::archGap},
        {"sill", &CarDesign::sill},
        {"nose", &CarDesign::nose},
        {"cowl", &CarDesign::cowl},
        {"roof", &CarDesign::roof},
        {"deck", &CarDesign::deck},
        {"tail", &CarDesign::tail},
        {"roundness", &CarDesign::roundness},
        {"rake", &CarDesign::rake},
        {"tumble", &CarDesign::tumble},
        {"haunch", &CarDesign::haunch},
        {"flare", &CarDesign::flare},
        {"bulge", &CarDesign::bulge},
        {"plateHeight", &CarDesign::plateHeight},
    };
    // Runs once for the family and once for the car, and relies on ReadInto leaving a field alone
    // when its key is absent.
    for (const auto& [name, field] : kNumbers) node[name].ReadInto(design.*field);
    node["cabin"].ReadInto(design.cabin);
    node["pillars"].ReadInto(design.pillars);
    node["windowEnd"].ReadInto(design.windowEnd);
    node["doors"].ReadInto(design.doors);
    node["exhausts"].ReadInto(design.exhausts);
    // The words must keep the order of the enumerators: "black" is second in both.
    if (node.Has("bumpers")) design.bumpers = node["bumpers"].Enum<Bumpers>({"flush", "black", "chrome"});
    if (node.Has("spoiler")) design.spoiler = node["spoiler"].Enum<Spoiler>({"none", "lip", "wing"});
    if (node.Has("upholstery")) design.upholstery = ReadColor(node["upholstery"]);
    // Extras and stripes are appended, so a car keeps those of its family and can't drop them. An
    // extra named twice does no harm to Has, which stops at the first match.
    for (const JsonNode& extra : node["extras"].Items()) design.extras.push_back(extra.String());
    for (const JsonNode& stripe : node["stripes"].Items()) {
        // A bare 0 is also a null pointer constant and could be taken for a key; size_t makes it
        // an index.
        design.stripes.push_back({ReadInk(stripe[size_t{0}]), stripe[1].Float(), stripe[2].Float()});
    }
}

}  // namespace

CarDesign CarDesign::Read(const JsonNode& look, const JsonNode& families, const JsonNode& details) {
    const JsonNode family = families[look["family"].String()];
    if (!family) look["family"].Fail("names no family of bodies");
    CarDesign design;
    ReadShape(family, design);
    ReadShape(look, design);
    // `kind` picks both the name in the look and the table to search. Details and the rim come
    // from the look alone; the family isn't consulted.
    for (const char* kind : {"intake", "grille", "headlamps"})
        design.front.push_back(ReadDetail(look[kind], details[kind]));
    for (const char* kind : {"valance", "tailLamps"}) design.rear.push_back(ReadDetail(look[kind], details[kind]));
    design.rim = RimStyle::Read(look["rim"]);
    return design;
}
