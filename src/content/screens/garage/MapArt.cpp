/*
 * Paints a poster for a map's name and returns it as a sprite. Paint works from back to front:
 * sky, sun, two ranges of dunes, ground, road, and last the landmark, through the function pointer
 * in the map's Poster. The painters share one space of 1440 by 810 pixels, in which Ground turns a
 * place on the road into a point and LineRoad repeats a drawing along both sides. MapArt looks up
 * the Poster, shares a texture that is still in use, and otherwise makes a lazy one that calls
 * Paint.
 */
#include "content/screens/garage/MapArt.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace {

constexpr Vec2 kSize{1440, 810};
constexpr float kHorizon = 450;
constexpr Vec2 kVanishingPoint{kSize.x / 2, kHorizon};
// The road is centred on x = 720, so it runs from 250 to 1190 along the bottom edge.
constexpr float kRoadHalfWidth = 470;  // px, at the bottom edge
constexpr Color kLamplight = Color::Hex(0xFFD98A);

// All that differs between maps: the colours, the sun in picture pixels and the landmark. `map` is
// a view of a string literal in kPosters, so it stays valid for the whole run and can serve as a
// map key.
struct Poster {
    std::string_view map;
    Color zenith;
    Color haze;
    Color sand;
    Color shade;
    Vec2 sun;
    float sunRadius;
    void (*paintLandmark)(Painter&, const Poster&);
};

/// A repeatable number from 0 to 1.
float Scatter(int seed) {
    // glm::fract subtracts the floor, so a negative sine gives a number from 0 to 1 too. The
    // result depends on the seed alone, which makes a poster painted again look the same.
    return glm::fract(std::sin(seed * 12.9898f) * 437.585f);
}

/// A point on the ground: `across` is 1 at the road's edge, and `nearness` 1 at the bottom of the picture.
Vec2 Ground(float across, float nearness) {
    // Ground(1, 1) is (720 + 470, 450 + 360) = (1190, 810). At nearness 0 any `across` gives the
    // vanishing point.
    return kVanishingPoint + Vec2(across * kRoadHalfWidth, kSize.y - kHorizon) * nearness;
}

/// Paints something on both sides of the road, from far to near. It is drawn about its foot, at its nearest size.
void LineRoad(Painter& painter, float across, int count, const std::function<void(int index)>& paint) {
    // Counts down so that nearer things are painted over farther ones. With a count of 8, nearness
    // goes from 1.5 / 8.7 = 0.17 to 1.5 / 1.7 = 0.88, and the steps widen towards the viewer.
    for (int index = count; index > 0; --index) {
        const float nearness = 1.5f / (index + 0.7f);
        for (const float side : {-1.f, 1.f}) {
            // A side of -1 mirrors the drawing, so what points to the road on the right does so on
            // the left. The scale is applied about the foot, which stays on the ground.
            painter.Push().Translate(Ground(side * across, nearness)).Scale(Vec2(side, 1) * nearness);
            paint(index);
            painter.Pop();
        }
    }
}

void PaintDunes(Painter& painter, float height, float phase, const Brush& brush) {
    // Starts one pixel below the horizon, so no line of sky is left between dunes and ground; the
    // ground painted later covers that pixel.
    painter.MoveTo({0, kHorizon + 1});
    for (float x = 0; x <= kSize.x; x += 12) {
        // The swell lies between 0.6 - 0.4 = 0.2 and 1, so a ridge never rises above `height`.
        const float swell = 0.6f + 0.25f * std::sin(x / 150 + phase) + 0.15f * std::sin(x / 61 + 2 * phase);
        // The dunes are at 0.15 of their height behind the vanishing point and reach the full
        // height 357 px to either side, which keeps the end of the road open.
        const float fromRoad = std::min(0.15f + std::abs(x - kVanishingPoint.x) / 420, 1.f);
        painter.LineTo({x, kHorizon - height * swell * fromRoad});
    }
    painter.LineTo({kSize.x, kHorizon + 1}).Close().Fill(brush);
}

// The arm reaches towards negative x, which is over the road once LineRoad has placed and mirrored
// the post.
void PaintLampPost(Painter& painter, Color color) {
    painter.MoveTo({0, 0}).LineTo({0, -520}).CurveTo({0, -600}, {-60, -610}, {-150, -600}).Stroke(color, 12);
    painter.Ellipse({-150, -592}, {34, 10}).Fill(kLamplight);
}

void PaintRacecourse(Painter& painter, const Poster& poster) {
    const Color stand = math::Lerp(poster.shade, poster.haze, 0.35f);
    painter.Polygon({{790, kHorizon}, {830, 380}, {1330, 330}, {1330, kHorizon}}).Fill(stand);
    for (int bay = 0; bay < 6; ++bay) {
        // Each bay moves 86 right and 9 up, close to the slope of the stand's roof, which rises 50
        // over 500. A canopy is 92 wide, so neighbours overlap by 6.
        const Vec2 eave(820 + bay * 86, 372 - bay * 9);
        painter.Polygon({eave, eave + Vec2(48, -62), eave + Vec2(92, -9)}).Fill(Color::Hex(0xFFF6E4));
    }
    LineRoad(painter, 1.3f, 8, [&](int) {
        painter.MoveTo({0, 0}).CurveTo({14, -200}, {10, -360}, {-14, -500}).Stroke(poster.shade, 22);
        for (int frond = 0; frond < 9; ++frond) {
            // Nine fronds turn from -210 to 30 degrees about the top of the trunk, which leaves
            // the fan open below.
            painter.Push().Translate({-14, -500}).Rotate(-210 + frond * 30.f);
            painter.MoveTo({0, 0}).CurveTo({50, -40}, {120, -34}, {170, 12}).CurveTo({110, -6}, {60, -4}, {0, 0});
            painter.Fill(Color::Hex(0x2F5D3A)).Pop();
        }
    });
}

void PaintBarrels(Painter& painter, const Poster& poster) {
    LineRoad(painter, 1.2f, 14, [&](int index) {
        painter.Ellipse({0, 0}, {74, 14}).Fill(poster.shade.WithAlpha(0.6f));
        // Both sides get the same index, so barrels facing each other across the road share a
        // colour.
        const Color paint = index % 2 ? Color::Hex(0xD8402E) : Color::Hex(0x2E5F9E);
        painter.Box(-56, -160, 112, 160, 12)
            .Fill(Brush::Linear({-56, 0}, {56, 0}, {{0, paint}, {1, paint.Shaded(0.45f)}}));
        painter.Box(-58, -114, 116, 18, 4).Box(-58, -62, 116, 18, 4).Fill(Color::Hex(0xF1D9C0));
    });
}

void PaintWarehouses(Painter& painter, const Poster& poster) {
    for (int shed = 0; shed < 4; ++shed) {
        const float x = -30 + shed * 165.f;
        // The eaves drop from 330 to 390 while the sheds step right, so the row seems to recede
        // towards the vanishing point.
        const float eave = 330 + shed * 20.f;
        painter.Polygon({{x, kHorizon}, {x, eave}, {x + 76, eave - 34}, {x + 152, eave}, {x + 152, kHorizon}});
        painter.Fill(Color::Hex(shed % 2 ? 0xB9C2C9 : 0xDCCDB0));
        painter.Box(x + 42, eave + 30, 68, kHorizon - eave - 30).Fill(poster.shade.WithAlpha(0.6f));
    }
    painter.Box(800, 340, 560, 110).Fill(Color::Hex(0xF3EEE2));
    painter.Box(790, 322, 580, 36, 4).Box(826, 196, 108, 70, 10).Fill(Color::Hex(0x1E9E62));
    painter.Box(874, 266, 12, 56).Fill(poster.shade);
    painter.Circle({880, 231}, 22).Fill(kLamplight);
    for (int pane = 0; pane < 9; ++pane) painter.Box(822 + pane * 58.f, 384, 46, 66).Fill(Color::Hex(0x3F6C8C));
    LineRoad(painter, 1.25f, 6, [&](int) { PaintLampPost(painter, poster.shade); });
}

void PaintTowers(Painter& painter, const Poster& poster) {
    for (int tower = 0; tower < 19; ++tower) {
        // Nineteen towers, 78 apart and 70 wide, run from -20 to 1454, past both edges of the
        // picture.
        const float x = tower * 78.f - 20;
        // Heights go from 110 to 360 before the factor, which is 1 in the middle and about half at
        // the edges.
        const float height = (110 + 250 * Scatter(tower)) * (1 - std::abs(x - kVanishingPoint.x) / 1500);
        painter.Box(x, kHorizon - height, 70, height)
            .Fill(math::Lerp(poster.shade, poster.zenith, Scatter(tower + 40)));
        // Four panes to a row, for as long as a row fits under the roof. A height of 110 gives
        // rows 0 to 4, as 6 * 18 = 108 is still below it.
        for (int pane = 0; (pane / 4 + 2) * 18 < height; ++pane) {
            // Lights a little under half of the panes. The tallest tower has at most 72, so seeds
            // a hundred apart never repeat between towers.
            if (Scatter(tower * 100 + pane) > 0.55f)
                painter.Box(x + 9 + pane % 4 * 14, kHorizon - 24 - pane / 4 * 18, 8, 9);
        }
        // The boxes above only gather in the path; this one fill paints all of the tower's
        // windows.
        painter.Fill(kLamplight.WithAlpha(0.85f));
    }
    LineRoad(painter, 1.2f, 8, [&](int) { PaintLampPost(painter, poster.shade.Shaded(0.6f)); });
}

void PaintGantry(Painter& painter, const Poster& poster) {
    PaintDunes(
        painter, 130, 4,
        Brush::Linear({0, 330}, {0, kHorizon}, {{0, poster.sand.Shaded(1.12f)}, {1, poster.sand.Shaded(0.85f)}}));
    LineRoad(painter, 1.12f, 16, [&](int) { painter.Box(-7, -70, 14, 70, 3).Fill(Color::Hex(0xF4F1EA)); });
    // At nearness 0.36 the feet stand at about x = 508 and 932, y = 580, a quarter of the
    // half-width outside the road's edges.
    const Vec2 left = Ground(-1.25f, 0.36f);
    const Vec2 right = Ground(1.25f, 0.36f);
    painter.MoveTo(left).LineTo({left.x, 320}).LineTo({right.x, 320}).LineTo(right).Stroke(poster.shade, 9);
    // The boards are 150 wide and leave 14 px on either side of x = 720. They span y 276 to 364,
    // centred on the beam at 320.
    for (const float x : {556.f, 734.f}) {
        painter.Box(x, 276, 150, 88, 8).Fill(Color::Hex(0x1F5FA8));
        painter.Box(x + 22, 292, 106, 9, 4).Polygon({{x + 55, 322}, {x + 95, 322}, {x + 75, 350}}).Fill(Color::White());
    }
}

// The names MapArt accepts. A sun may reach below the horizon at 450, as Baramel's does with 380 +
// 120 = 500; the ground is painted later and hides that part.
constexpr Poster kPosters[] = {
    {"AlFurousiya",
     Color::Hex(0x3A7BC4),
     Color::Hex(0xFBE0AE),
     Color::Hex(0xCFA568),
     Color::Hex(0x4A3524),
     {560, 250},
     44,
     PaintRacecourse},
    {"Baramel",
     Color::Hex(0x46235E),
     Color::Hex(0xFF9A4A),
     Color::Hex(0xA5552F),
     Color::Hex(0x35182A),
     {720, 380},
     120,
     PaintBarrels},
    {"OthaimAlSali",
     Color::Hex(0x2478D0),
     Color::Hex(0xD8EAF2),
     Color::Hex(0xD9C095),
     Color::Hex(0x3E434B),
     {640, 110},
     36,
     PaintWarehouses},
    {"City",
     Color::Hex(0x1B1F4E),
     Color::Hex(0xD9698A),
     Color::Hex(0x3B3350),
     Color::Hex(0x14142B),
     {860, 110},
     28,
     PaintTowers},
    {"Binban",
     Color::Hex(0x4FA0C8),
     Color::Hex(0xFFE9C9),
     Color::Hex(0xE09A55),
     Color::Hex(0x4B3B36),
     {860, 190},
     52,
     PaintGantry},
};

void PaintRoad(Painter& painter, const Poster& poster) {
    // Adds a piece of road to the path without filling it, so several strips can share a fill. A
    // far end of 0 brings both far corners together in the vanishing point.
    const auto strip = [&](float from, float to, float farEnd, float nearEnd) -> Painter& {
        return painter.Polygon({Ground(from, farEnd), Ground(to, farEnd), Ground(to, nearEnd), Ground(from, nearEnd)});
    };
    const Color asphalt = math::Lerp(Color::Hex(0x2A2C31), poster.shade, 0.3f);
    strip(-1, 1, 0, 1)
        .Fill(Brush::Linear(kVanishingPoint, Ground(0, 0.6f),
                            {{0, math::Lerp(asphalt, poster.haze, 0.5f)}, {1, asphalt}}));
    strip(-0.95f, -0.92f, 0, 1);
    strip(0.92f, 0.95f, 0, 1).Fill(Color::Hex(0xF2C14E));
    // Dash 1 covers nearness 0.69 to 1 and dash 2 covers 0.41 to 0.5, so dashes and gaps shrink
    // with distance.
    for (int dash = 1; dash < 16; ++dash) strip(-0.016f, 0.016f, 1 / (dash + 0.45f), 1.f / dash);
    painter.Fill(Color::White().WithAlpha(0.8f));
}

Image Paint(const Poster& poster) {
    Painter painter(static_cast<int>(kSize.x), static_cast<int>(kSize.y));
    painter.Box(0, 0, kSize.x, kHorizon).Fill(Brush::Linear({}, {0, kHorizon}, {{0, poster.zenith}, {1, poster.haze}}));
    const Color sunlight = math::Lerp(poster.haze, Color::Hex(0xFFFBE8), 0.8f);
    const float glare = poster.sunRadius * 4;
    painter.Circle(poster.sun, glare)
        .Fill(Brush::Radial(poster.sun, glare, {{0, sunlight.WithAlpha(0.6f)}, {1, sunlight.WithAlpha(0)}}));
    painter.Circle(poster.sun, poster.sunRadius).Fill(sunlight);

    // The far range is higher and mixed with haze, the near one lower and darker; painted in this
    // order, the near one overlaps the far one.
    PaintDunes(painter, 150, 1, math::Lerp(poster.sand, poster.haze, 0.55f).Shaded(0.92f));
    PaintDunes(painter, 80, 2.6f, math::Lerp(poster.sand, poster.shade, 0.2f));
    painter.Box(0, kHorizon, kSize.x, kSize.y - kHorizon);
    painter.Fill(Brush::Linear(kVanishingPoint, Ground(0, 1), {{0, poster.sand}, {1, poster.sand.Shaded(0.6f)}}));
    PaintRoad(painter, poster);
    poster.paintLandmark(painter, poster);
    return painter.ToImage();
}

/// Shared while a picture shows them, and painted again on a later visit: the five posters and their copies on the
/// device hold some fifty megabytes, which a drive has no use for.
RunLocal<std::map<std::string_view, std::weak_ptr<Texture>>> textures;

}  // namespace

Sprite MapArt(std::string_view map) {
    const Poster* poster = std::ranges::find(kPosters, map, &Poster::map);
    if (poster == std::end(kPosters)) throw std::invalid_argument(fmt::format("There is no map named {}.", map));
    // The key is the table's own view, not the argument, whose characters may be gone after the
    // call. A first request inserts an empty weak pointer, for which lock() gives null.
    std::weak_ptr<Texture>& shared = (*textures)[poster->map];
    TexturePtr texture = shared.lock();
    if (!texture) {
        // The callback may run after this function returns; it holds a pointer into kPosters,
        // which lasts as long as the program.
        texture = Texture::Lazy([poster] { return Paint(*poster); }, {.mipmaps = true});
        // The cache does not keep the texture alive, the returned sprite does. When the last owner
        // lets go, the next call makes a new texture.
        shared = texture;
    }
    return {texture, std::string(map)};
}
