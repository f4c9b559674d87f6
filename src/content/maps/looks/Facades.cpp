/*
 * Paints the texture of building fronts and the glass of towers, each in a daytime pass and in a
 * pass that holds just the lights. One `BayPainter` works strip by strip and bay by bay, on a
 * painter whose origin has been moved to the bay's corner. Its random stream runs on from bay to
 * bay, which makes the bays differ, while both passes start from the same seed. The lights fit the
 * daytime windows only as long as every random draw happens in both passes and in the same order.
 */
#include "content/maps/looks/Facades.h"

#include "engine/math/Random.h"
#include "engine/render/Painter.h"
#include "engine/render/TilingNoise.h"

namespace maps {
namespace {

/// Pixels of one bay, each way.
constexpr float kBay = 128.f;
// The image is square, so eight bays across leave room for exactly eight strips down. A ninth
// `Facade` would be painted below the edge.
constexpr int kFacadeSize = static_cast<int>(kBay) * kFacadeBays;
constexpr Color kShade = Color::Black().WithAlpha(0.22f);
constexpr Color kFrame = Color::White();
constexpr Color kLights[] = {Color::Hex(0xFFC878), Color::Hex(0xFFDDA0), Color::Hex(0xF0A850), Color::Hex(0xC8E4F0)};

/// Paints one bay, with its top left corner at the origin. Both passes draw the same random numbers.
struct BayPainter {
    Painter& painter;
    bool lightsOnly;
    Random random{11};

    // In the lights pass a shape turns black but keeps its alpha, so it hides the glow behind it
    // as much as it hides the wall by day: an opaque frame blots it out, and `kShade` takes away
    // 22%.
    void Solid(float x, float y, float width, float height, const Color& color, float radius = 0.f) {
        painter.Box(x, y, width, height, radius).Fill(lightsOnly ? Color::Black().WithAlpha(color.a) : color);
    }

    /// Fills the shapes that the painter holds with glass.
    void Glaze(float top, float bottom, float litChance) {
        // All the draws come before the branch. `tone` matters only by day and `lit` only in the
        // lights pass, but skipping either would shift the numbers of every later window.
        const Color light = random.Pick(kLights).Shaded(random.Range(0.6f, 1.f));
        const bool lit = random.Chance(litChance);
        const float tone = random.Range(0.75f, 1.2f);
        if (lightsOnly) {
            painter.Fill(lit ? Brush::Linear({0.f, top}, {0.f, bottom}, {{0.f, light}, {1.f, light.Shaded(0.65f)}})
                             : Color::Black());
        } else {
            painter.Fill(Brush::Linear({0.f, top}, {0.f, bottom},
                                       {{0.f, Color::Hex(0x1E2C3A)},
                                        {0.25f, Color::Hex(0x5F86A8).Shaded(tone)},
                                        {1.f, Color::Hex(0x2A3C4E)}}));
        }
    }

    void Window(float x, float y, float width, float height, float litChance = 0.45f) {
        Solid(x - 4.f, y - 4.f, width + 8.f, height + 8.f, kFrame);
        painter.Box(x, y, width, height);
        Glaze(y, y + height, litChance);
        Solid(x + width / 2.f - 1.5f, y, 3.f, height, kFrame.Shaded(0.8f));
        Solid(x - 4.f, y + height + 4.f, width + 8.f, 5.f, kShade);
    }

    // `kBlankFacadeUv` reads the first bay of this strip, about 15 pixels from the left and 72
    // from the top, as plain plaster. Nothing painted here may reach that spot; the window frame
    // begins at 34.
    void Windows() {
        Window(38.f, 32.f, 52.f, 52.f);
        if (!random.Chance(0.45f)) return;
        Solid(76.f, 101.f, 30.f, 22.f, kShade);
        Solid(74.f, 97.f, 30.f, 20.f, Color::Gray(0.95f));
        Solid(79.f, 100.f, 14.f, 14.f, Color::Gray(0.45f), 7.f);
    }

    void Balcony(int bay) {
        if (bay % 2 == 0) return Windows();
        Solid(12.f, 16.f, 104.f, 104.f, Color::Hex(0x4A3828, 0.45f));
        Window(34.f, 30.f, 60.f, 84.f);
        Solid(8.f, 78.f, 112.f, 5.f, Color::Hex(0x4A3828));
        // The bars come after the window, so that they cut across its glow as well.
        for (float x = 10.f; x < 120.f; x += 9.f) Solid(x, 80.f, 3.f, 38.f, Color::Hex(0x4A3828));
        Solid(6.f, 116.f, 116.f, 8.f, kFrame);
    }

    void Arch() {
        // The outline is mirrored about x = 64. Its tip moves down by 1.5 times the inset, from 18
        // to 27 for an inset of 6, to keep the frame from thinning where the slanted sides meet.
        const auto outline = [&](float inset) {
            painter.MoveTo({36.f + inset, 106.f - inset}).LineTo({36.f + inset, 56.f});
            painter.CurveTo({36.f + inset, 36.f}, {54.f, 28.f + inset}, {64.f, 18.f + 1.5f * inset});
            painter.CurveTo({74.f, 28.f + inset}, {92.f - inset, 36.f}, {92.f - inset, 56.f})
                .LineTo({92.f - inset, 106.f - inset})
                .Close();
        };
        outline(0.f);
        // `Solid` only draws boxes, so its choice between black and the colour is repeated here
        // for the path.
        painter.Fill(lightsOnly ? Color::Black() : kFrame);
        outline(6.f);
        Glaze(24.f, 100.f, 0.55f);
        Solid(62.5f, 28.f, 3.f, 72.f, Color::Hex(0x6B4A2E));
        Solid(42.f, 58.f, 44.f, 3.f, Color::Hex(0x6B4A2E));
        Solid(34.f, 106.f, 60.f, 5.f, kShade);
    }

    void Shop(int bay) {
        if (bay % 4 == 3) {
            Solid(8.f, 36.f, 112.f, 92.f, Color::Hex(0xA9B0B5));
            for (float y = 38.f; y < kBay; y += 7.f) Solid(8.f, y, 112.f, 2.f, kShade);
            return;
        }
        Solid(5.f, 33.f, 118.f, 95.f, Color::Hex(0x33363B));
        painter.Box(9.f, 37.f, 110.f, 82.f);
        Glaze(37.f, 119.f, 1.f);
        // Two rows of six: good 7 stands at x = 30, y = 98. With an alpha of 0.55 the goods dim
        // the lit glass behind them instead of blotting it out.
        for (int good = 0; good < 12; ++good) {
            const Color color = Color::FromHsv(random.Value(), 0.5f, 0.8f, 0.55f);
            Solid(13.f + 17.f * (good % 6), 76.f + 22.f * (good / 6), 13.f, 15.f, color);
        }
        Solid(bay % 2 ? 44.f : 80.f, 37.f, 4.f, 86.f, Color::Hex(0x33363B));
    }

    void Office() {
        // The two panes fill the bay from edge to edge, so neighbouring bays join into one band
        // with a post every 64 pixels.
        for (const float x : {0.f, 64.f}) {
            painter.Box(x, 30.f, 64.f, 68.f);
            Glaze(30.f, 98.f, 0.5f);
            Solid(x, 30.f, 4.f, 68.f, Color::Gray(0.75f));
        }
        Solid(0.f, 98.f, kBay, 4.f, kShade);
    }

    void MudBrick(int bay) {
        // The triangles below bypass `Solid` and would come out brown among the lights. Leaving
        // early keeps the passes in step because this strip draws no random numbers.
        if (lightsOnly) return;
        for (float y = 14.f; y < kBay; y += 28.f) Solid(0.f, y, kBay, 2.f, kShade.WithAlpha(0.1f));
        for (float x = 8.f; x < kBay; x += 32.f)
            painter.Polygon({{x, 38.f}, {x + 8.f, 22.f}, {x + 16.f, 38.f}}).Fill(Color::Hex(0x3A2616));
        if (bay % 2 == 0) return;
        Solid(50.f, 58.f, 28.f, 42.f, kFrame);
        Solid(55.f, 63.f, 18.f, 32.f, Color::Hex(0x3A2616));
    }

    void Cladding() {
        // 16 divides the 128 pixels of a bay, so the ribs keep their spacing from bay to bay and
        // where the texture repeats.
        for (float x = 0.f; x < kBay; x += 16.f) Solid(x, 0.f, 5.f, kBay, kShade.WithAlpha(0.16f));
    }

    void LoadingDoor(int bay) {
        Cladding();
        Solid(0.f, 108.f, kBay, 20.f, Color::Gray(0.62f));
        if (bay % 2 == 0) return Window(30.f, 26.f, 68.f, 18.f);
        Solid(8.f, 22.f, 112.f, 106.f, Color::Hex(0xF0C030));
        Solid(14.f, 27.f, 100.f, 101.f, Color::Hex(0x66727E));
        for (float y = 30.f; y < kBay; y += 9.f) Solid(14.f, y, 100.f, 2.f, kShade);
    }

    void Paint(Facade facade, int bay) {
        // This goes by the order of the enum: the first five strips get the line, and so would a
        // new one placed before `Offices`.
        if (facade <= Facade::Offices) Solid(0.f, 5.f, kBay, 3.f, kShade.WithAlpha(0.12f));
        switch (facade) {
            case Facade::Windows: return Windows();
            case Facade::Balconies: return Balcony(bay);
            case Facade::Arches: return Arch();
            case Facade::Shops: return Shop(bay);
            case Facade::Offices: return Office();
            case Facade::MudBrick: return MudBrick(bay);
            case Facade::Cladding: return Cladding();
            case Facade::LoadingDoors: return LoadingDoor(bay);
            case Facade::Count: break;
        }
    }
};

}  // namespace

Image PaintFacades(bool lightsOnly) {
    Painter painter(kFacadeSize, kFacadeSize, Color::Black());
    if (!lightsOnly) {
        // The noise is made at a quarter of the size, 256 pixels, and stretched over the whole
        // image.
        const Image plaster = TilingNoise(kFacadeSize / 4, 8, 5, 0.7f).Paint([](float stain, int, int) {
            return Color::Gray(0.92f + 0.16f * stain);
        });
        painter.Box(0.f, 0.f, kFacadeSize, kFacadeSize)
            .Fill(Color::Gray(0.92f))
            .Draw(plaster, 0.f, 0.f, kFacadeSize, kFacadeSize);
    }
    BayPainter bays{painter, lightsOnly};
    for (int strip = 0; strip < static_cast<int>(Facade::Count); ++strip) {
        for (int bay = 0; bay < kFacadeBays; ++bay) {
            painter.Push().Translate(Vec2(bay, strip) * kBay);
            bays.Paint(static_cast<Facade>(strip), bay);
            painter.Pop();
        }
    }
    return painter.ToImage();
}

Image PaintTowerGlass(bool lightsOnly) {
    constexpr int kCell = 32;
    Random random(12);
    Painter painter(kTowerCells * kCell, kTowerCells * kCell, lightsOnly ? Color::Black() : Color::Gray(0.85f));
    for (int floor = 0; floor < kTowerCells; ++floor) {
        // 30% of the floors have 80% of their windows lit and the rest 20%, which makes about 38%
        // overall.
        const float busy = random.Chance(0.3f) ? 0.8f : 0.2f;
        const Color light = random.Pick(kLights);
        for (int column = 0; column < kTowerCells; ++column) {
            const float tone = random.Range(0.75f, 1.f);
            // Worked out by day too, though only the lights pass shows it, so that the tones that
            // follow stay the same in both.
            const Color night = random.Chance(busy) ? light.Shaded(tone * 0.9f) : Color::Black();
            // This leaves 3 pixels between columns and 9 between floors. Each gap is split over
            // two cells, so it is just as wide where the texture repeats.
            painter.Box(column * kCell + 2.f, floor * kCell + 8.f, kCell - 3.f, kCell - 9.f)
                .Fill(lightsOnly ? night : Color::Hex(0x7F9DB8).Shaded(tone));
        }
    }
    return painter.ToImage();
}

}  // namespace maps
