/*
 * Paints the store's gold banner, its crate banner and a crate on its own. A banner is built up in
 * layers: a rounded gradient, a soft glow, then the gems or the crate. Each public function passes
 * its own cache slot and paint function to one helper, which creates the lazy texture at the first
 * call and reuses it later.
 */
#include "content/screens/garage/StoreArt.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace {

constexpr Vec2 kBanner{640, 320};
constexpr Color kGold = Color::Hex(0xFFC83D);
constexpr Color kDeepGold = Color::Hex(0xB7791F);
constexpr Color kWood = Color::Hex(0x8A5A2B);
constexpr Color kBand = Color::Hex(0x2B2F36);
constexpr Color kRivet = Color::Hex(0xFFB020);

/// A cut gem seen from the side, centred on `at`.
void Gem(Painter& painter, Vec2 at, float size) {
    // `size` is half the gem's width. For 60 the gem is 120 wide and h is 48, so it reaches 28.8
    // above `at` and 36 below. The outline is painted first, then the lower body and the top facet
    // as see-through layers over it.
    const float h = size * 0.8f;
    painter.Polygon({at + Vec2(-size, -h * 0.25f), at + Vec2(-size * 0.55f, -h * 0.6f),
                     at + Vec2(size * 0.55f, -h * 0.6f), at + Vec2(size, -h * 0.25f), at + Vec2(0, h * 0.75f)});
    painter.Fill(Brush::Linear(at + Vec2(0, -h), at + Vec2(0, h), {{0, Color::Hex(0xFFE08A)}, {1, kDeepGold}}));
    painter.Polygon({at + Vec2(-size, -h * 0.25f), at + Vec2(size, -h * 0.25f), at + Vec2(0, h * 0.75f)});
    painter.Fill(kGold.WithAlpha(0.55f));
    painter.Polygon({at + Vec2(-size * 0.55f, -h * 0.6f), at + Vec2(-size * 0.2f, -h * 0.25f),
                     at + Vec2(size * 0.2f, -h * 0.25f), at + Vec2(size * 0.55f, -h * 0.6f)});
    painter.Fill(Color::Hex(0xFFF3C4).WithAlpha(0.8f));
}

/// A crate with metal bands and a lock, its front face in `box` (x, y, width, height).
void PaintCrate(Painter& painter, float x, float y, float width, float height) {
    // The lid is 0.28 of the height, 53.2 for a crate 190 high. Bands and lock have fixed sizes in
    // pixels, so they look heavier on a smaller crate.
    const float lid = height * 0.28f;
    painter.Box(x, y, width, height, 14)
        .Fill(Brush::Linear({x, y}, {x, y + height}, {{0, Color::Hex(0xA66E38)}, {1, kWood.Shaded(0.6f)}}));
    painter.Box(x, y, width, lid, 14).Fill(Color::Hex(0xB07A42));
    // Painted after the lid, so the bands run over lid and body alike. At a width of 220 they
    // start at 27.6 and 168.4, which leaves 27.6 free on both sides.
    for (const float at : {0.18f, 0.82f}) painter.Box(x + width * at - 12, y, 24, height).Fill(kBand);
    painter.Box(x, y + lid - 6, width, 12).Fill(kBand);
    const Vec2 lock{x + width / 2, y + lid + 26};
    painter.Box(lock.x - 26, lock.y - 22, 52, 52, 8).Fill(kRivet);
    painter.Circle(lock + Vec2(0, 2), 7).Fill(kBand);
    painter.Box(lock.x - 3, lock.y + 4, 6, 14).Fill(kBand);
}

Image PaintGoldOffer() {
    Painter painter(static_cast<int>(kBanner.x), static_cast<int>(kBanner.y));
    painter.Box(0, 0, kBanner.x, kBanner.y, 24);
    painter.Fill(Brush::Linear({0, 0}, {kBanner.x, kBanner.y}, {{0, Color::Hex(0x3A2605)}, {1, Color::Hex(0x120C02)}}));
    const Vec2 glow{kBanner.x * 0.5f, kBanner.y * 0.6f};
    // The glow ends in the same gold at zero alpha, so it fades out without a visible rim.
    painter.Circle(glow, 220).Fill(Brush::Radial(glow, 220, {{0, kGold.WithAlpha(0.45f)}, {1, kGold.WithAlpha(0)}}));
    // Positions and sizes belong together by index, and the loop's 6 must match both lists. The
    // lowest gems come first, so the upper ones lie on top of them.
    const Vec2 heap[] = {{230, 230}, {320, 240}, {410, 228}, {275, 175}, {365, 180}, {320, 120}};
    const float sizes[] = {58, 62, 56, 54, 56, 60};
    for (int i = 0; i < 6; ++i) Gem(painter, heap[i], sizes[i]);
    return painter.ToImage();
}

Image PaintCrateOffer() {
    Painter painter(static_cast<int>(kBanner.x), static_cast<int>(kBanner.y));
    painter.Box(0, 0, kBanner.x, kBanner.y, 24);
    painter.Fill(Brush::Linear({0, 0}, {kBanner.x, kBanner.y}, {{0, Color::Hex(0x0B3A4A)}, {1, Color::Hex(0x061418)}}));
    const Vec2 glow{kBanner.x * 0.5f, kBanner.y * 0.55f};
    painter.Circle(glow, 230).Fill(
        Brush::Radial(glow, 230, {{0, Color::Hex(0x5AC8FA).WithAlpha(0.45f)}, {1, Color::Hex(0x5AC8FA).WithAlpha(0)}}));
    // Centred across the banner: 210 plus half of 220 is 320, half of 640.
    PaintCrate(painter, 210, 70, 220, 190);
    return painter.ToImage();
}

Image PaintCrate() {
    Painter painter(256, 256);
    PaintCrate(painter, 18, 34, 220, 190);
    return painter.ToImage();
}

RunLocal<TexturePtr> goldOffer;
RunLocal<TexturePtr> crateOffer;
RunLocal<TexturePtr> crate;

// Only the first call for a slot uses `paint`; later calls get the texture that is already there.
Sprite Lazy(RunLocal<TexturePtr>& texture, Image (*paint)(), const char* name) {
    if (!*texture) texture = Texture::Lazy(paint, {.mipmaps = true});
    return {*texture, name};
}

}  // namespace

Sprite store_art::GoldOffer() {
    return Lazy(goldOffer, PaintGoldOffer, "Gold Offer");
}

Sprite store_art::CrateOffer() {
    return Lazy(crateOffer, PaintCrateOffer, "Crate Offer");
}

Sprite store_art::Crate() {
    // PaintCrate has two overloads, and the parameter type of Lazy picks the one without
    // arguments.
    return Lazy(crate, PaintCrate, "Crate");
}
