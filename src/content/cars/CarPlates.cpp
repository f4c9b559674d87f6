/*
 * Reads the plate data on the first call and keeps the result for the rest of the program. Each
 * entry becomes a row in `catalogue->plates` and a plate object at the same position that points
 * at its row. Ordinary plates of one style share a background sprite, while a premium plate has a
 * picture of its own with its number and words painted in. Pictures are painted lazily, so the
 * painters run later with what their lambdas captured.
 */
#include "content/cars/CarPlates.h"

#include "engine/platform/Assets.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "game/economy/catalogue/NumberPlatesSO.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 128;

struct Look {
    Color plate;
    Color frame;
    Color strip;
    Color ink;
};

// A name without a branch gets the last look. "standard" relies on this, and a misspelt style in
// the data shows as the standard plate instead of failing.
Look LookOf(std::string_view name) {
    if (name == "police")
        return {Color::Hex(0xEDEDE8), Color::Hex(0x1D5FA8), Color::Hex(0x1D5FA8), Color::Hex(0x15171B)};
    if (name == "gold") return {Color::Hex(0x111214), Color::Hex(0xD9A934), Color::Hex(0xD9A934), Color::Hex(0xF2C94C)};
    if (name == "night")
        return {Color::Hex(0x1A2340), Color::Hex(0x6F86D6), Color::Hex(0x2B3970), Color::Hex(0xE8ECFF)};
    if (name == "dune") return {Color::Hex(0xE7C991), Color::Hex(0x8A5A2B), Color::Hex(0xB8772F), Color::Hex(0x4A2E14)};
    return {Color::Hex(0xEDEDE8), Color::Hex(0x16171A), Color::Hex(0x1F7A4A), Color::Hex(0x15171B)};
}

/// A plate with its frame, its dividers and the strip at its right, where the emblem sits.
Image PaintBackground(const Look& look) {
    // The picture starts in the frame colour, and the plate is laid over it 8 texels in from each
    // edge, which leaves the frame as a border.
    Painter painter(kWidth, kHeight, look.frame);
    painter.Box(8, 8, kWidth - 16, kHeight - 16, 12).Fill(look.plate);
    // The strip runs from x = 440.32 to 496, so it ends 16 texels short of the right edge. The
    // horizontal divider below stops 8 texels before the strip.
    painter.Box(kWidth * 0.86f, 16, kWidth * 0.14f - 16, kHeight - 32, 8).Fill(look.strip);
    painter.Circle({kWidth * 0.93f, kHeight * 0.36f}, 14).Stroke(look.plate, 4);
    painter.Line({kWidth * 0.43f, 16}, {kWidth * 0.43f, kHeight - 16.f}).Stroke(look.frame, 4);
    painter.Line({16, kHeight / 2.f}, {kWidth * 0.86f - 8, kHeight / 2.f}).Stroke(look.frame, 3);
    return painter.ToImage();
}

/// A premium plate is one picture: a large number beside its words.
Image PaintPremium(const Look& look, const PlatesClass& row) {
    Painter painter(kWidth, kHeight, look.frame);
    painter.Box(8, 8, kWidth - 16, kHeight - 16, 12).Fill(look.plate);
    painter.Box(16, 16, kWidth - 32, kHeight - 32, 8).Stroke(look.frame, 3);
    // The number ends at x = 204.8 and both lines of words start at 230.4, so a long number cannot
    // share space with them.
    painter.Text(row.plateEnglishNumbers, {40, 18, kWidth * 0.4f - 40, kHeight - 36.f}, look.ink);
    painter.Text(row.plateArabicText, {kWidth * 0.45f, 20, kWidth * 0.5f, kHeight * 0.4f}, look.ink);
    painter.Text(row.plateEnglishText, {kWidth * 0.45f, kHeight * 0.55f, kWidth * 0.5f, kHeight * 0.3f}, look.ink);
    return painter.ToImage();
}

Sprite Background(std::string name) {
    const Look look = LookOf(name);
    // The look is captured by value, because the painter runs after this function has returned.
    return {Texture::Lazy([look] { return PaintBackground(look); }, {.mipmaps = true}), "plate " + name};
}

}  // namespace

const std::shared_ptr<const PlateCatalogue>& cars::Plates() {
    static const std::shared_ptr<const PlateCatalogue> plates = [] {
        auto read = std::make_shared<PlateCatalogue>();
        read->catalogue = std::make_shared<CarPlateScriptable>();
        const std::vector<JsonNode> entries = platform::LoadData("garage/plates.json")["plates"].Items();
        std::vector<PlatesClass>& rows = read->catalogue->plates;
        // This must reserve room for every entry before the loop. The plates keep pointers to
        // their rows and the premium painters keep references, all of which would dangle if the
        // vector grew and moved its elements.
        rows.reserve(entries.size());
        std::map<std::string, Sprite> backgrounds;
        for (const JsonNode& entry : entries) {
            PlatesClass& row = rows.emplace_back(PlatesClass{.plateEnglishNumbers = entry["numbers"].String(""),
                                                             .plateEnglishText = entry["text"].String(""),
                                                             .plateArabicText = entry["arabic"].String(""),
                                                             .price = entry["price"].Int(0),
                                                             .isGold = entry["currency"].String("coins") == "gold",
                                                             .locked = entry["locked"].Bool(false),
                                                             .levelRequired = entry["level"].Int(0),
                                                             .isRamadanExclusive = entry["ramadan"].Bool(false),
                                                             .notAvailable = entry["notAvailable"].Bool(false)});
            auto& plate = *read->plates.emplace_back(std::make_shared<NumberPlatesSO>());
            plate.name = entry["name"].String();
            plate.isEmptyPlate = entry["empty"].Bool(false);
            plate.isCarSpecific = entry.Has("car");
            // Without a "car" key the plate is not car-specific and its id is -1.
            plate.specificCarId = entry["car"].Int(-1);
            plate.Plates = &row;
            if (entry.Has("premium")) {
                const Look look = LookOf(entry["premium"].String());
                plate.IsPremiumPlate = true;
                // The picture shows this row's own texts, so it cannot be shared by style. The row
                // may be captured by reference because the static catalogue keeps it alive.
                plate.plateBackgroundSprite = {
                    Texture::Lazy([look, &row] { return PaintPremium(look, row); }, {.mipmaps = true}), plate.name};
                continue;
            }
            const std::string style = entry["background"].String("standard");
            if (!backgrounds.contains(style)) backgrounds[style] = Background(style);
            plate.plateBackgroundSprite = backgrounds[style];
        }
        return read;
    }();
    return plates;
}
