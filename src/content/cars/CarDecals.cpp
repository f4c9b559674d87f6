/*
 * Draws sticker pictures in code, fills the decal library with them and fits a car with the
 * projectors that show them. Paint() decides the ink at one point, PaintPicture() samples it into
 * an image, and FillDecalLibrary() wraps each picture in a lazy texture. DecalCategories() walks
 * the same JSON in the same order, so its index ranges match positions in the library. FitDecals()
 * prepares switched-off slots for stickers and for the player's texts.
 */
#include "content/cars/CarDecals.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/cars/CarParts.h"
#include "engine/core/JsonNode.h"
#include "engine/platform/Assets.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/garage/customdecals/CarCustomDecalDisplay.h"
#include "game/garage/decals/CarDecalsApplier.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/decals/placing/DecalMaterialInstanceCreator.h"

namespace {

constexpr int kSize = 128;
constexpr int kProjectors = 10;
constexpr float kPi = std::numbers::pi_v<float>;

/// How much of a point is covered, and whether by the accent colour rather than the main one.
struct Ink {
    // Paint() returns only 0 or 1 here; soft edges come from the averaging in PaintPicture().
    float cover = 0.f;
    bool accent = false;
};

struct Style {
    std::string name;
    // Read by the "number" style alone.
    int number = 0;
};

float Ring(float r, float inner, float outer) {
    return r >= inner && r <= outer ? 1.f : 0.f;
}

bool InStar(float x, float y, float outer, float inner, int points) {
    const float r = std::hypot(x, y);
    float angle = std::atan2(x, y);
    const float sector = 2.f * kPi / points;
    // The added full turn keeps fmod's argument positive, as atan2 goes down to -pi. The result
    // runs from minus to plus half a sector, with 0 at a tip, so one edge serves for all points.
    angle = std::fmod(angle + 2.f * kPi, sector) - sector / 2.f;
    // The edge between a tip and the next notch, as a straight line.
    const float t = std::abs(angle) / (sector / 2.f);
    // With outer 0.95 and inner 0.4, the limit is 0.95 at a tip, 0.675 halfway and 0.4 at a notch.
    return r <= outer + (inner - outer) * t;
}

/// A seven-segment digit in the box (0, 0) .. (1, 2), y down.
bool InDigit(int digit, float x, float y) {
    static constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int on = kSegments[digit % 10];
    constexpr float w = 0.22f;
    // Strokes are centred on their lines, so one at 0 covers -0.11 to 0.11 and spills a little
    // over the box.
    const auto across = [&](float at) { return x >= 0.f && x <= 1.f && std::abs(y - at) <= w / 2; };
    const auto down = [&](float at, float top) { return std::abs(x - at) <= w / 2 && y >= top && y <= top + 1.f; };
    // The bits run clockwise from the top bar, 0x01, to the upper left upright, 0x20; 0x40 is the
    // middle bar.
    return ((on & 0x01) && across(0.f)) || ((on & 0x02) && down(1.f, 0.f)) || ((on & 0x04) && down(1.f, 1.f)) ||
           ((on & 0x08) && across(2.f)) || ((on & 0x10) && down(0.f, 1.f)) || ((on & 0x20) && down(0.f, 0.f)) ||
           ((on & 0x40) && across(1.f));
}

/// x and y in -1 .. 1, y up.
Ink Paint(const Style& style, float x, float y) {
    const float r = std::hypot(x, y);
    const std::string& name = style.name;
    if (name == "emblem") {
        if (InStar(x, y, 0.55f, 0.25f, 8)) return {1.f, true};
        return {Ring(r, 0.72f, 0.9f)};
    }
    // The accent flag may be set outside the star too, because a cover of 0 adds nothing to either
    // ink.
    if (name == "star") return {InStar(x, y, 0.95f, 0.4f, 5) ? 1.f : 0.f, r < 0.3f};
    if (name == "crescent") {
        // A disc with a smaller one, shifted right and up, cut out of it. The small star is tested
        // only where this crescent leaves the point free.
        if (r <= 0.85f && std::hypot(x - 0.3f, y - 0.1f) > 0.68f) return {1.f};
        return {InStar(x - 0.3f, y, 0.28f, 0.12f, 5) ? 1.f : 0.f, true};
    }
    if (name == "palm") {
        if (std::abs(x + 0.05f * std::sin(y * 3.f)) < 0.08f && y < 0.2f && y > -0.9f) return {1.f};
        for (int leaf = 0; leaf < 5; ++leaf) {
            // Five leaves fan out at 18, 54, 90, 126 and 162 degrees, each centred on an ellipse
            // around the top of the trunk.
            const float a = kPi * (0.1f + 0.2f * leaf);
            const float lx = x - 0.4f * std::cos(a);
            const float ly = y - 0.2f - 0.3f * std::sin(a);
            // The point is turned into the leaf's own axes. The distance along the leaf counts
            // only 0.35, so the leaf reaches about 0.29 from its centre lengthwise but 0.1 across.
            if (std::hypot(lx * std::sin(a) - ly * std::cos(a), (lx * std::cos(a) + ly * std::sin(a)) * 0.35f) < 0.1f)
                return {1.f, true};
        }
        return {};
    }
    if (name == "badge") {
        // Distance to an inner box of half size 0.7 by 0.25. Allowing 0.2 around it gives a plate
        // of half size 0.9 by 0.45 with round corners.
        const float dx = std::max(std::abs(x) - 0.7f, 0.f);
        const float dy = std::max(std::abs(y) - 0.25f, 0.f);
        const float d = std::hypot(dx, dy);
        if (d > 0.2f) return {};
        return {1.f, d < 0.12f && std::abs(y) < 0.3f && std::fmod(x + 2.f, 0.4f) < 0.25f};
    }
    if (name == "shield") {
        // Half the width at this height: 0.8 in the upper part, then narrowing along a root curve
        // to 0 at y = -0.95. At y = 0.3 the root is 1, so the two parts meet. The max keeps the
        // root's argument from going negative below the tip, which is rejected only afterwards.
        const float edge = y > 0.3f ? 0.8f : 0.8f * std::sqrt(std::max(0.f, (y + 0.95f) / 1.25f));
        if (y > 0.85f || y < -0.95f || std::abs(x) > edge) return {};
        // The accent fills two opposite quarters, upper right and lower left, inside a border of
        // the main ink.
        return {1.f, std::abs(x) < edge - 0.15f && y < 0.7f && y > -0.75f && (x > 0.f) == (y > 0.f)};
    }
    if (name == "wing") {
        if (r < 0.25f) return {1.f, true};
        for (int feather = 0; feather < 4; ++feather) {
            // Feathers are 0.12 thick and 0.18 apart, which leaves gaps of 0.06. Each is 0.15
            // shorter than the one above, and abs(x) mirrors them to both sides.
            const float top = 0.35f - feather * 0.18f;
            const float reach = 0.95f - feather * 0.15f;
            if (std::abs(x) > 0.2f && std::abs(x) < reach && y < top && y > top - 0.12f) return {1.f};
        }
        return {};
    }
    if (name == "diamond") {
        const float d = std::abs(x) + std::abs(y);
        return {d < 0.95f ? 1.f : 0.f, d < 0.55f};
    }
    if (name == "banner") {
        if (std::abs(y) > 0.4f || std::abs(x) > 0.95f) return {};
        // A V cut into each end: it starts at 0.75 and reaches the full half height of 0.4 at
        // 0.95.
        const bool notch = std::abs(x) > 0.75f && std::abs(y) < (std::abs(x) - 0.75f) * 2.f;
        if (notch) return {};
        return {1.f, std::abs(y) < 0.22f && std::abs(x) < 0.65f};
    }
    if (name == "chevrons") {
        // The pattern repeats every 0.6 in height: 0.12 of accent, 0.18 of main ink, then 0.3 left
        // bare. The 3 keeps the sum positive, so that fmod does not turn negative.
        const float band = std::fmod(y + std::abs(x) * 0.8f + 3.f, 0.6f);
        return {std::abs(x) < 0.95f && std::abs(y) < 0.8f && band < 0.3f ? 1.f : 0.f, band < 0.12f};
    }
    if (name == "checker") {
        if (std::abs(y) > 0.4f) return {};
        // Cells are 0.2 wide and high, ten across and four up.
        const int cx = static_cast<int>(std::floor((x + 1.f) * 5.f));
        const int cy = static_cast<int>(std::floor((y + 0.4f) * 5.f));
        return {1.f, (cx + cy) % 2 == 0};
    }
    if (name == "tyre") {
        if (Ring(r, 0.55f, 0.92f) > 0.f) {
            // A period of pi / 8 puts 16 tread blocks around the rim, each followed by a gap of
            // equal width.
            const float tread = std::fmod(std::atan2(y, x) + 2.f * kPi, kPi / 8.f);
            return {1.f, r > 0.8f && tread < kPi / 16.f};
        }
        return {r < 0.3f ? 1.f : 0.f, true};
    }
    if (name == "flame") {
        // Two sines of different pitch make uneven tongues, and the last term of `top` raises the
        // middle. At x = 0 the flame ends at about 0.88.
        const float flicker = 0.25f * std::sin(x * 9.f) + 0.15f * std::sin(x * 17.f + 1.f);
        const float top = 0.15f + flicker + 0.6f * (1.f - std::abs(x));
        if (y > top || y < -0.6f || std::abs(x) > 0.95f) return {};
        return {1.f, y < top - 0.25f};
    }
    if (name == "stripes") {
        const float ax = std::abs(x);
        if (std::abs(y) > 0.95f) return {};
        if (ax > 0.12f && ax < 0.42f) return {1.f, true};
        return {ax > 0.5f && ax < 0.6f ? 1.f : 0.f};
    }
    if (name == "number") {
        if (r > 0.95f) return {};
        // The number must not be negative: each character is taken as a digit and indexes the
        // table in InDigit().
        const std::string digits = std::to_string(style.number);
        const float height = 1.1f;
        const float width = height / 2.f;
        const float gap = width * 0.45f;
        // Two digits are 0.55 wide with a gap of 0.2475, 1.3475 in all, so the first starts at
        // about -0.67 and the pair is centred.
        const float total = digits.size() * width + (digits.size() - 1) * gap;
        const float left = -total / 2.f;
        for (size_t i = 0; i < digits.size(); ++i) {
            const float dx = (x - left - i * (width + gap)) / width;
            // Turns y up into the digit box's y down: 0.55 becomes 0 and -0.55 becomes 2.
            const float dy = (height / 2.f - y) / (height / 2.f);
            if (InDigit(digits[i] - '0', dx, dy)) return {1.f, true};
        }
        return {1.f};
    }
    if (name == "carbon") {
        const int cx = static_cast<int>(std::floor((x + 1.f) * 8.f));
        const int cy = static_cast<int>(std::floor((y + 1.f) * 8.f));
        const float fx = (x + 1.f) * 8.f - cx;
        // The ramp rises across even cells and falls across odd ones, so the accent takes the
        // right half of one and the left half of the next, like a weave.
        const float shade = (cx + cy) % 2 == 0 ? fx : 1.f - fx;
        return {1.f, shade > 0.5f};
    }
    if (name == "camo") {
        const float field = std::sin(x * 4.1f + 1.3f) * std::cos(y * 3.7f) + 0.6f * std::sin((x + y) * 6.3f);
        return {1.f, field > 0.15f};
    }
    if (name == "dots") {
        // Measured from the middle of a 0.4 wide cell, which gives five dots across.
        const float fx = std::fmod(x + 1.f, 0.4f) - 0.2f;
        const float fy = std::fmod(y + 1.f, 0.4f) - 0.2f;
        return {std::hypot(fx, fy) < 0.12f ? 1.f : 0.f, true};
    }
    if (name == "waves") {
        const float wave = std::fmod(y + 0.15f * std::sin(x * 6.f) + 2.f, 0.4f);
        return {wave < 0.2f ? 1.f : 0.f, true};
    }
    // An unknown name gives no ink at all, so PaintPicture() writes no pixel.
    return {};
}

/// The main ink is light for dark paint and dark for light paint; the accent is the same in both.
Image PaintPicture(const Style& style, const Color& main, const Color& accent) {
    Image image(kSize, kSize);
    // Nine samples a pixel, so coverage moves in steps of one ninth.
    constexpr int kSamples = 3;
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            float mainCover = 0.f;
            float accentCover = 0.f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = ((px + (sx + 0.5f) / kSamples) / kSize) * 2.f - 1.f;
                    const float y = 1.f - ((py + (sy + 0.5f) / kSamples) / kSize) * 2.f;
                    const Ink ink = Paint(style, x, y);
                    (ink.accent ? accentCover : mainCover) += ink.cover;
                }
            }
            // With 3 samples of main ink, 3 of accent and 3 bare, the colour is half and half and
            // the alpha 0.67.
            const float cover = (mainCover + accentCover) / (kSamples * kSamples);
            // A bare pixel keeps what the image started with; going on would divide by zero below.
            if (cover <= 0.f) continue;
            // Straight alpha: the colour is the mix of the inks, the alpha their coverage.
            Color mixed =
                main * (mainCover / (mainCover + accentCover)) + accent * (accentCover / (mainCover + accentCover));
            // Set last, because mixing the inks has also mixed their alphas.
            mixed.a = cover;
            image.At(px, py) = Pixel::From(mixed);
        }
    }
    return image;
}

}  // namespace

const std::vector<cars::DecalCategory>& cars::DecalCategories() {
    static const std::vector<DecalCategory> categories = [] {
        std::vector<DecalCategory> read;
        int first = 0;
        for (const JsonNode& category : platform::LoadData("garage/decals.json")["categories"].Items()) {
            const int count = static_cast<int>(category["pictures"].Items().size());
            // The category's place in the file becomes its DecalType, so reordering the file
            // changes the types. Counts of 12 and 8 give firsts of 0 and 12, and 20 for the next.
            read.push_back({static_cast<DecalType>(read.size()), first, count});
            first += count;
        }
        return read;
    }();
    return categories;
}

std::vector<DecalPricing> cars::DecalPrices() {
    std::vector<DecalPricing> prices;
    for (const JsonNode& row : platform::LoadData("garage/decals.json")["prices"].Items()) {
        const std::string type = row["type"].String();
        for (int i = 0; i < 9; ++i) {
            // A row whose type matches none of the nine names adds no price.
            if (DecalTypeName(static_cast<DecalType>(i)) == type)
                prices.push_back(
                    {static_cast<DecalType>(i), row["price"].Int(0), row["currency"].String("coins") == "gold"});
        }
    }
    return prices;
}

void cars::FillDecalLibrary(DecalsTextureHolder& library) {
    const Color light = Color::Parse("#F4F4F4").value();
    const Color dark = Color::Parse("#161616").value();
    // Every picture adds exactly one entry to each of the three lists, so one index finds it in
    // all of them. Skipping a picture would shift all that follow.
    for (const JsonNode& category : platform::LoadData("garage/decals.json")["categories"].Items()) {
        for (const JsonNode& entry : category["pictures"].Items()) {
            if (entry.Has("flag")) {
                const std::string flag = entry["flag"].String();
                auto picture = Texture::Lazy(
                    [flag] {
                        // A flag that cannot be loaded becomes a 1 by 1 image and so still holds
                        // its place in the lists.
                        return Image::LoadPng(platform::AssetPath("flags") / (flag + ".png")).value_or(Image(1, 1));
                    },
                    {.mipmaps = true});
                // A flag keeps its colours on any paint.
                library.allDecalsTextures.push_back(picture);
                library.allBlackTextures.push_back(picture);
                library.allDecalsSprites.push_back(picture);
                continue;
            }
            const Style style{entry["style"].String(), entry["number"].Int(0)};
            // A missing accent gets the default orange, an unreadable one white.
            const Color accent = Color::Parse(entry["accent"].String("#FF9E00")).value_or(Color::White());
            // The captures are copies, because the painting may run after this loop has moved on.
            auto lightPicture =
                Texture::Lazy([style, light, accent] { return PaintPicture(style, light, accent); }, {.mipmaps = true});
            library.allDecalsTextures.push_back(lightPicture);
            library.allBlackTextures.push_back(
                Texture::Lazy([style, dark, accent] { return PaintPicture(style, dark, accent); }, {.mipmaps = true}));
            // The sprite is the same texture object as the light picture, so it is not painted a
            // second time.
            library.allDecalsSprites.push_back(lightPicture);
        }
    }
}

void cars::FitDecals(const CarParts& car, bool isGarage) {
    // The projectors hang under the body, so that the stickers rise with it when it is lifted.
    auto& surface = car.body->Add<DecalSurface>();
    for (MeshRenderer* carrier : {car.shell, car.glass, car.frontBumper, car.rearBumper}) {
        // A car may lack glass or a bumper; a null carrier is left out.
        if (carrier) surface.targets.emplace_back(carrier);
    }
    auto& applier = car.root.Add<CarDecalsApplier>();
    applier.carIndex = car.index;
    applier.isGameplay = !isGarage;
    applier.bodyOffset = 0.f;
    const MaterialPtr look = Material::Create({.name = "decal"});
    for (int i = 0; i < kProjectors; ++i) {
        Object& place = car.decals->AddChild("Decal " + std::to_string(i));
        auto& projector = place.Add<DecalProjector>();
        projector.material = look;
        place.Add<DecalMaterialInstanceCreator>();
        // A slot stays off until it has a sticker to show; the applier already holds its
        // projector.
        place.SetActive(false);
        applier.decalProjectors.emplace_back(projector);
    }
    // The player's texts lie on the same surface, so that stickers and texts together cost the car one draw.
    auto& texts = car.root.Add<CarCustomDecalDisplay>();
    texts.carId = car.index;
    texts.isGameplay = !isGarage;
    const MaterialPtr textLook = Material::Create({.name = "text decal"});
    // The display's own limit sets the count, so there is a projector for each text it allows.
    for (int i = 0; i < CarCustomDecalDisplay::MaxDecals; ++i) {
        Object& place = car.decals->AddChild("Text Decal " + std::to_string(i));
        auto& projector = place.Add<DecalProjector>();
        projector.material = textLook;
        place.Add<DecalMaterialInstanceCreator>();
        place.SetActive(false);
        texts.decalProjectors.emplace_back(projector);
    }
}
