/*
 * Cuts a strip beside a path into stretches and builds meshes along them. `Where` keeps the
 * stretches that meet a condition, `Draw` splits one into pieces with bounds and hands each to a
 * recipe, and `Sweep` draws a cross-section along a stretch. `startsHere` and `endsHere` travel
 * through all three, so that ramps come only at real ends and not at the cuts between pieces.
 */
#include "content/maps/ground/Verge.h"

#include "content/maps/MapSite.h"

namespace maps {
namespace {

constexpr float kProbeStep = 7.f;
// Each halves the probe step: 7 m / 64 places an end to about 0.11 m.
constexpr int kRefinements = 6;
constexpr float kShortestStretch = 1.f;
constexpr float kPieceLength = 96.f;
constexpr float kLongestQuad = 48.f;
constexpr float kTallest = 2.f;

// From 0 to 100 with a ramp of 5 at both ends, the cuts are 0, 5, 95 and 100. An end without a
// ramp leaves an empty span, which is skipped.
std::vector<Station> StationsOf(const Verge& verge, float ramp) {
    const float ends[] = {verge.from, verge.from + (verge.startsHere ? ramp : 0.f),
                          verge.to - (verge.endsHere ? ramp : 0.f), verge.to};
    std::vector<Station> stations{verge.path->At(verge.from)};
    for (int i = 0; i < 3; ++i) {
        if (ends[i + 1] <= ends[i]) continue;
        const std::vector<Station> cut = verge.path->Cut(ends[i], ends[i + 1], kLongestQuad);
        // The first station of a cut repeats the last one already held.
        stations.insert(stations.end(), cut.begin() + 1, cut.end());
    }
    return stations;
}

}  // namespace

Verge Verge::Along(std::shared_ptr<const Path> path, float side, float offset) {
    const bool open = !path->IsLoop();
    // Read before the return below moves `path` away.
    const float length = path->Length();
    return {std::move(path), side, offset, 0.f, length, open, open};
}

std::vector<Verge> Verge::Where(const std::function<bool(const Station&)>& isWanted) const {
    std::vector<Verge> stretches;
    Verge stretch = *this;
    bool inside = isWanted(path->At(from));
    // A change that reverts between two probes goes unseen.
    for (float last = from; last < to; last += kProbeStep) {
        float low = last;
        float high = std::min(last + kProbeStep, to);
        if (isWanted(path->At(high)) == inside) continue;
        for (int i = 0; i < kRefinements; ++i) {
            // `low` stays on the old side of the change and `high` on the new one.
            const float middle = (low + high) / 2.f;
            (isWanted(path->At(middle)) == inside ? low : high) = middle;
        }
        if (inside) stretches.push_back({path, side, offset, stretch.from, high, stretch.startsHere, true});
        stretch.from = high;
        stretch.startsHere = true;
        inside = !inside;
    }
    // The last stretch keeps this verge's own end and `endsHere`.
    if (inside) stretches.push_back(stretch);
    std::erase_if(stretches, [](const Verge& found) { return found.to - found.from < kShortestStretch; });
    return stretches;
}

void Verge::Draw(MapSite& site, Batch batch, float reach,
                 const std::function<void(Model&, const Verge&)>& recipe) const {
    // 200 m makes 3 pieces of 66.7 m; an empty verge makes none.
    const int pieces = math::CeilToInt((to - from) / kPieceLength);
    for (int i = 0; i < pieces; ++i) {
        const Verge piece{path,
                          side,
                          offset,
                          math::Lerp(from, to, static_cast<float>(i) / pieces),
                          math::Lerp(from, to, (i + 1.f) / pieces),
                          startsHere && i == 0,
                          endsHere && i == pieces - 1};
        Bounds bounds;
        for (const Station& station : path->Cut(piece.from, piece.to, kPieceLength))
            bounds.Encapsulate(PointAt(station));
        const Vec3 margin(reach, kTallest, reach);
        // The recipe gets its own copy of the piece, which shares ownership of the path.
        site.Draw(batch, {bounds.min - margin, bounds.max + margin},
                  [piece, recipe](Model& model) { recipe(model, piece); });
    }
}

void Verge::Sweep(MeshBuilder& mesh, std::span<const Point> section, const Color& color, float ramp,
                  float repeat) const {
    // Two ramps may meet in the middle but not cross.
    ramp = std::min(ramp, (to - from) / 2.f);
    const std::vector<Station> stations = StationsOf(*this, ramp);
    for (size_t face = 0; face + 1 < section.size(); ++face) {
        // The other side mirrors the section, so the ends swap to keep the quads' winding.
        const Point ends[] = {section[side > 0.f ? face : face + 1], section[side > 0.f ? face + 1 : face]};
        const Vec2 slope(section[face + 1].out - section[face].out, section[face + 1].height - section[face].height);
        for (size_t i = 0; i < stations.size(); ++i) {
            const Station& station = stations[i];
            // Only the outermost station sinks, and only points above 0 move, so the slope runs
            // over the ramp's length.
            const bool sunk = ramp > 0.f && ((startsHere && i == 0) || (endsHere && i + 1 == stations.size()));
            // A flat face gets a normal straight up; faces share no vertices, so the edges between
            // them stay sharp.
            const Vec3 normal = math::kUp * slope.x - station.Right() * (side * slope.y);
            uint32_t last = 0;
            for (const Point& point : ends) {
                const Vec3 position = PointAt(station, point.out, sunk ? std::min(point.height, 0.f) : point.height);
                last = mesh.SetColor(color.Shaded(point.shade))
                           .AddVertex(position, normal, {point.u, station.distance / repeat});
            }
            // Each station adds two vertices, so `last - 3` and `last - 2` belong to the previous
            // one.
            if (i > 0) mesh.AddQuad(last - 3, last - 1, last, last - 2);
        }
    }
}

}  // namespace maps
