/*
 * Paints the helmet avatars, the avatar ring and the three medals in code and hands them out as
 * sprites. Each public function fills its cache at the first call and answers from it afterwards,
 * so screens share the same textures. What goes into the cache is a lazy texture that holds a
 * paint function, so asking for a sprite does not yet paint it.
 */
#include "content/screens/garage/SocialArt.h"

#include <array>
#include <cmath>

#include "engine/core/RunLocal.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace {

// The shapes are fractions of these sizes, but the stroke widths, 10 for the ring and 4 for the
// medal, are fixed and do not grow with them.
constexpr int kAvatarSize = 192;
constexpr int kMedalSize = 128;

/// Each avatar is a racing helmet: its shell colour, its stripe and the colour behind it.
struct Helmet {
    Color shell;
    Color stripe;
    Color ground;
};

// The position in this table is the avatar index. Moving or removing an entry changes the picture
// behind an index that is already in use, so new helmets belong at the end.
constexpr std::array<Helmet, 12> kHelmets{{
    {Color::Hex(0xFFB020), Color::Hex(0x1A1203), Color::Hex(0x2B2F36)},
    {Color::Hex(0xFF5449), Color::Hex(0xF4F1EA), Color::Hex(0x1E2430)},
    {Color::Hex(0x3DDC84), Color::Hex(0x0C0E12), Color::Hex(0x22303A)},
    {Color::Hex(0x5AC8FA), Color::Hex(0xFFB020), Color::Hex(0x14202C)},
    {Color::Hex(0xF4F1EA), Color::Hex(0xFF5449), Color::Hex(0x323946)},
    {Color::Hex(0x9B6BFF), Color::Hex(0xF4F1EA), Color::Hex(0x1C1830)},
    {Color::Hex(0x2B2F36), Color::Hex(0xFFB020), Color::Hex(0x4A3A1A)},
    {Color::Hex(0xFF7AB6), Color::Hex(0x0C0E12), Color::Hex(0x2E1A26)},
    {Color::Hex(0xC9D6E6), Color::Hex(0x3D6BFF), Color::Hex(0x1A2233)},
    {Color::Hex(0xFFD84D), Color::Hex(0x3DDC84), Color::Hex(0x1F2A1A)},
    {Color::Hex(0x1F8A70), Color::Hex(0xF4F1EA), Color::Hex(0x0F2421)},
    {Color::Hex(0xB7791F), Color::Hex(0x0C0E12), Color::Hex(0x2A1E0E)},
}};

// Paints from back to front, each shape over the earlier ones: ground, shell, stripe, visor, glint
// and lower edge. The stripe reaches down to 0.54 of the size and the visor starts at 0.5, so the
// visor hides the stripe's end.
Image PaintHelmet(const Helmet& helmet) {
    const float s = kAvatarSize;
    Painter painter(kAvatarSize, kAvatarSize);
    const Vec2 centre{s / 2, s / 2};
    // The bright middle of the ground sits above the centre, at 76.8 instead of 96 down, so the
    // light seems to come from above.
    painter.Circle(centre, s / 2)
        .Fill(Brush::Radial(centre * Vec2(1, 0.8f), s * 0.6f, {{0, helmet.ground.Shaded(1.4f)}, {1, helmet.ground}}));
    const Vec2 dome{s * 0.5f, s * 0.56f};
    painter.Circle(dome, s * 0.32f)
        .Fill(Brush::Linear(dome - Vec2(0, s * 0.32f), dome + Vec2(0, s * 0.32f),
                            {{0, helmet.shell.Shaded(1.25f)}, {1, helmet.shell.Shaded(0.7f)}}));
    painter.Box(s * 0.44f, s * 0.24f, s * 0.12f, s * 0.3f, s * 0.05f).Fill(helmet.stripe);
    painter.Box(s * 0.24f, s * 0.5f, s * 0.56f, s * 0.17f, s * 0.08f)
        .Fill(Brush::Linear({0, s * 0.5f}, {0, s * 0.67f}, {{0, Color::Hex(0x3A4250)}, {1, Color::Hex(0x0C0E12)}}));
    painter.Box(s * 0.3f, s * 0.53f, s * 0.18f, s * 0.04f, s * 0.02f).Fill(Color::Hex(0xFFFFFF).WithAlpha(0.35f));
    painter.Box(s * 0.22f, s * 0.78f, s * 0.56f, s * 0.06f, s * 0.03f).Fill(helmet.shell.Shaded(0.55f));
    return painter.ToImage();
}

Image PaintFrame() {
    const float s = kAvatarSize;
    Painter painter(kAvatarSize, kAvatarSize);
    const Vec2 centre{s / 2, s / 2};
    // A stroke lies half on each side of its line. With radius 91 and width 10 it covers 86 to 96,
    // which just reaches the edge of the picture.
    painter.Circle(centre, s / 2 - 5)
        .Stroke(Brush::Linear({0, 0}, {s, s}, {{0, Color::Hex(0xFFE08A)}, {1, Color::Hex(0xB7791F)}}), 10);
    return painter.ToImage();
}

// The ribbons come first, so the disc covers their lower ends. On 128 pixels they reach down to
// about 54, while the disc starts at about 38.
Image PaintMedal(Color metal, Color ribbon) {
    const float s = kMedalSize;
    Painter painter(kMedalSize, kMedalSize);
    painter.Polygon({{s * 0.28f, 0}, {s * 0.46f, 0}, {s * 0.58f, s * 0.42f}, {s * 0.4f, s * 0.42f}}).Fill(ribbon);
    painter.Polygon({{s * 0.54f, 0}, {s * 0.72f, 0}, {s * 0.6f, s * 0.42f}, {s * 0.42f, s * 0.42f}})
        .Fill(ribbon.Shaded(0.75f));
    const Vec2 centre{s / 2, s * 0.64f};
    painter.Circle(centre, s * 0.34f)
        .Fill(Brush::Linear(centre - Vec2(s * 0.34f), centre + Vec2(s * 0.34f),
                            {{0, metal.Shaded(1.35f)}, {1, metal.Shaded(0.65f)}}));
    painter.Circle(centre, s * 0.25f).Stroke(metal.Shaded(0.6f), 4);
    // A five-pointed star in the middle.
    std::vector<Vec2> star;
    // Ten points, 36 degrees apart, switch between an outer radius of 19.2 and an inner one of
    // 8.3. The first angle is -90 degrees, which points up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + i * 0.6283185f;
        const float radius = i % 2 == 0 ? s * 0.15f : s * 0.065f;
        star.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    painter.Polygon(star).Fill(metal.Shaded(1.5f));
    return painter.ToImage();
}

RunLocal<std::vector<Sprite>> avatars;
RunLocal<std::vector<Sprite>> frames;
RunLocal<TexturePtr> gold;
RunLocal<TexturePtr> silver;
RunLocal<TexturePtr> bronze;

// The colours and the name's picture are fixed by the first call for a slot, and later calls reuse
// that texture. So each medal needs a slot of its own.
Sprite Medal(RunLocal<TexturePtr>& texture, Color metal, Color ribbon, const char* name) {
    if (!*texture) texture = Texture::Lazy([metal, ribbon] { return PaintMedal(metal, ribbon); }, {.mipmaps = true});
    return {*texture, name};
}

}  // namespace

const std::vector<Sprite>& social_art::Avatars() {
    if (avatars->empty()) {
        for (size_t i = 0; i < kHelmets.size(); ++i) {
            // Captured by copy, so each texture keeps its own helmet when the loop moves on.
            const Helmet helmet = kHelmets[i];
            avatars->emplace_back(Texture::Lazy([helmet] { return PaintHelmet(helmet); }, {.mipmaps = true}),
                                  "Avatar " + std::to_string(i));
        }
    }
    return *avatars;
}

const std::vector<Sprite>& social_art::Frames() {
    // The list has a single entry, so 0 is the one valid frame index.
    if (frames->empty()) frames->emplace_back(Texture::Lazy(PaintFrame, {.mipmaps = true}), "Frame 0");
    return *frames;
}

Sprite social_art::GoldMedal() {
    return Medal(gold, Color::Hex(0xFFC83D), Color::Hex(0xFF5449), "Gold Medal");
}

Sprite social_art::SilverMedal() {
    return Medal(silver, Color::Hex(0xC9D6E6), Color::Hex(0x3D6BFF), "Silver Medal");
}

Sprite social_art::BronzeMedal() {
    return Medal(bronze, Color::Hex(0xCD7F32), Color::Hex(0x3DDC84), "Bronze Medal");
}
