/*
 * Lays flat details on the nose and tail of a car body and gives each end its bumper. A patch's
 * outline is worked out in metres, turned into the wall's chart and used to copy that piece of
 * wall, so it follows the curve beneath and only needs a small lift. A flush bumper is cut from
 * the shell; the other kinds are lofted as a bar along the hull's waist, from the middle round to
 * just short of the wheel arch.
 */
#include "content/cars/model/Bodywork.h"
#include "engine/math/Rect.h"
#include "engine/render/MeshBuilder.h"

namespace {

constexpr float kCornerOfFace = 0.9f;
constexpr float kFrameWidth = 0.011f;  // m
constexpr float kBarWidth = 0.011f;    // m
constexpr float kLayer = 0.001f;       // m between patches

/// Where the flush bumpers end, as a share of the wall's height.
constexpr float kBumperTop = 0.53f;

/// A patch's outline in metres, grown by `margin`. `scale` turns the patch's own units into metres.
std::vector<Vec2> OutlineOf(const Patch& patch, Vec2 scale, float margin, bool coarse) {
    std::vector<Vec2> outline;
    const size_t count = patch.corners.size();
    if (count == 1) {
        const int sides = coarse ? 6 : 12;
        for (int i = 0; i < sides; ++i)
            outline.push_back(patch.corners[0] * scale + math::Rotate({patch.rounding + margin, 0}, 360.f * i / sides));
        return outline;
    }
    for (size_t i = 0; i < count; ++i) {
        const Vec2 corner = patch.corners[i] * scale;
        const Vec2 back = patch.corners[(i + count - 1) % count] * scale - corner;
        const Vec2 on = patch.corners[(i + 1) % count] * scale - corner;
        const Vec2 a = glm::normalize(back), b = glm::normalize(on);
        // Dividing by the sine of the angle between the edges moves both out by exactly the
        // margin: a square corner at (1, 1) goes to (1.011, 1.011) for a margin of 0.011. The
        // floor of 0.35 stops a sharp corner from shooting far out.
        const Vec2 grown = corner - (a + b) * (margin / std::max(std::abs(a.x * b.y - a.y * b.x), 0.35f));
        if (patch.rounding == 0 || coarse) {
            outline.push_back(grown);
            continue;
        }
        // At most 0.48 of an edge, so that the cuts from its two ends stay apart.
        const Vec2 from = a * std::min(patch.rounding + margin, glm::length(back) * 0.48f);
        const Vec2 to = b * std::min(patch.rounding + margin, glm::length(on) * 0.48f);
        outline.insert(outline.end(), {grown + from, grown + (from + to) * 0.27f, grown + to});
    }
    return outline;
}

/// The nose or the tail, on which patches are laid one over another.
class Face {
public:
    Face(const Hull& hull, const Surface& wall, bool front)
        : coarse(hull.coarse), middle(front ? 0 : hull.perimeter), outward(front ? 1 : -1) {
        const CarDesign& design = hull.design;
        // Puts a patch's x of 0.9 on the corner of the car.
        scale.x = (front ? hull.frontCorner : hull.perimeter - hull.rearCorner) / kCornerOfFace;
        scale.y = front ? design.nose - design.sill : design.tail - design.sill - 0.14f;
        panel = wall.Copy(Region().Along(middle - outward, middle + outward * 2));
    }

    // Raises height for the caller, so the next patch of the detail lies above this one. The frame
    // is a larger patch underneath, of which just the rim shows. A coarse face has neither frames
    // nor bars, and twice the step.
    void Lay(const Patch& patch, float& height, Surface& onto) const {
        const auto lay = [&](const Region& region, const Ink& ink, float lift) {
            onto.Add(panel.Copy(region).Lift(lift).Coat(ink));
        };
        const float layer = coarse ? 2 * kLayer : kLayer;
        if (patch.frame && !coarse)
            lay(Within(OutlineOf(patch, scale, kFrameWidth, coarse)), *patch.frame, height += layer);
        const std::vector<Vec2> outline = OutlineOf(patch, scale, 0, coarse);
        const Region region = Within(outline);
        lay(region, patch.ink, height += layer);
        if (!patch.bars || coarse) return;

        height += layer;
        Vec2 low(math::kInfinity), high(-math::kInfinity);
        for (const Vec2& corner : outline) {
            // The body is modelled from its middle outwards, so a patch that crosses the middle
            // spaces its bars from 0.
            low = glm::min(low, glm::max(corner, Vec2(0)));
            high = glm::max(high, corner);
        }
        for (int row = 1; row <= patch.rows; ++row) {
            const float y = std::lerp(low.y, high.y, row / (patch.rows + 1.f));
            lay(Region(region).Up((y - kBarWidth / 2) / scale.y, (y + kBarWidth / 2) / scale.y), *patch.bars, height);
        }
        for (int column = 0; column < patch.columns; ++column) {
            // Two columns stand at 1/4 and 3/4, half a gap from the middle and from the edge.
            const float x = middle + outward * std::lerp(low.x, high.x, (column + 0.5f) / patch.columns);
            lay(Region(region).Along(x - kBarWidth / 2, x + kBarWidth / 2), *patch.bars, height);
        }
    }

private:
    Region Within(std::vector<Vec2> outline) const {
        for (Vec2& corner : outline) corner = {middle + outward * corner.x, corner.y / scale.y};
        return Region().InChart(outline);
    }

    bool coarse;
    float middle;
    float outward;
    Vec2 scale;
    Surface panel;
};

}  // namespace

void Bodywork::AddDetails(bool front) {
    const Face face(hull, wall, front);
    float base = 0.002f;
    for (const Detail& detail : front ? design.front : design.rear) {
        // Half a layer apart, patches of neighbouring details do not share a height where they
        // overlap: without frames 3.5 and 4.5 mm against 4 and 5 mm.
        float height = base += kLayer / 2;
        for (const Patch& patch : detail) face.Lay(patch, height, shell);
    }
}

void Bodywork::AddBumper(bool front) {
    Surface& bumper = front ? frontBumper : rearBumper;
    const float outward = front ? 1 : -1;
    const float archEnd = outward * (design.wheelbase / 2 + design.ArchRadius() + 0.08f);
    if (design.bumpers == Bumpers::Flush) {
        const Region region = Region().Z(archEnd, outward * 10).Up(0.001f, kBumperTop);
        bumper = shell.Cut(region);
        const Region behind = Region().Z(archEnd - outward * 0.04f, outward * 10).Up(0, kBumperTop + 0.1f);
        // Lies 25 mm further in and reaches past the cut, so that gaps round the bumper look dark.
        if (!hull.coarse) shell.Add(hull.wall.Copy(behind).Lift(-0.025f).Coat(inks::kBlack));
        return;
    }

    const bool chrome = design.bumpers == Bumpers::Chrome;
    const float half = (chrome ? 0.13f : 0.17f) * (design.nose - design.sill) + 0.005f;
    const float y =
        front ? std::lerp(design.sill, design.nose, 0.33f) : std::lerp(design.sill + 0.08f, design.tail, 0.26f);
    std::vector<MeshBuilder::Ring> rings;
    const auto addRing = [&](const SurfacePoint& point, float depth) {
        const Vec3 out = glm::normalize(math::Flatten(point.normal));
        const Vec3 centre(point.position.x, y, point.position.z);
        const Vec3 reach = out * depth * std::lerp(0.4f, 1.f, std::abs(out.z)), up(0, half, 0), root = out * -0.05f;
        rings.push_back({centre + root - up, centre + reach * 0.6f - up, centre + reach - up * 0.55f,
                         centre + reach + up * 0.65f, centre + reach * 0.7f + up, centre + root + up});
    };
    std::vector<SurfacePoint> path = hull.waist;
    if (!front) std::ranges::reverse(path);
    // Also drops points within 2 cm of the arch end, which would make a sliver with the exact end
    // probed next.
    std::erase_if(path, [&](const SurfacePoint& point) { return outward * (point.position.z - archEnd) < 0.02f; });
    path.push_back(hull.wall.Probe({0, y, archEnd}, math::kRight));
    for (const SurfacePoint& point : path) addRing(point, 0.075f);
    // A negative depth pulls the last ring into the body, which closes the bar's end.
    addRing(path.back(), -0.05f);
    // Restores the waist's direction, so that the rear faces outwards as the front does.
    if (!front) std::ranges::reverse(rings);
    bumper = Surface(*MeshBuilder().Loft(rings).Build(), chrome ? inks::kChrome : inks::kPlastic);
}
