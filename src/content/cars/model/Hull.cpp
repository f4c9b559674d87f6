/*
 * Builds the smooth surfaces of a car body: wall, deck, floor, cabin wall and roof. A plan outline
 * is traced from the middle of the nose along one side to the middle of the tail, so only the half
 * with x >= 0 exists here. Levels of that outline form a grid; Unwrap gives it normals and texture
 * places, and Cap closes its top with a sheet. The constructor sets the spine first, because
 * DeckHeight reads it while both body and cabin are built. Plan points are pairs of x and z, with
 * z growing towards the nose.
 */
#include "content/cars/model/Hull.h"

#include "engine/math/Rect.h"

namespace {

using Grid = Surface::Grid;

/// A rounded rectangle with bowed ends.
struct Plan {
    struct End {
        float z;
        float bow;     ///< how far its corners lie behind its middle
        float radius;  ///< of its corners
    };

    float halfWidth;
    End front;
    End rear;
};

/// Into how many pieces half an end, a corner and a side are divided.
struct Steps {
    int face;
    int corner;
    int side;

    // Counts from either end of the outline; corner must be even to hit the exact middle.
    int ToCorner() const { return face + corner / 2; }
};

/// From the middle of one end round its corner. `outward` is 1 for the front and -1 for the rear.
std::vector<Vec2> TraceEnd(float halfWidth, const Plan::End& end, float outward, const Steps& steps) {
    // The face is a parabola in plan, and the corner a quadratic curve from it to the side. With a
    // half width of 0.9, a bow of 0.2 and a radius of 0.2 the corner starts 0.121 m behind the
    // middle and meets the side 0.45 m behind it.
    const auto onFace = [&](float x) { return Vec2(x, end.z - outward * end.bow * math::Square(x / halfWidth)); };
    std::vector<Vec2> points;
    for (int i = 0; i < steps.face; ++i) points.push_back(onFace((halfWidth - end.radius) * i / steps.face));
    const Vec2 from = onFace(halfWidth - end.radius);
    const Vec2 apex = onFace(halfWidth);
    const Vec2 to = apex - Vec2(0, outward * end.radius * 1.25f);
    for (int i = 0; i <= steps.corner; ++i) {
        const float t = static_cast<float>(i) / steps.corner;
        points.push_back(glm::mix(glm::mix(from, apex, t), glm::mix(apex, to, t), t));
    }
    return points;
}

// Both ends are traced from the middle outwards, so the rear one is added backwards. The number of
// points depends on the steps alone, so two plans with the same steps match column by column.
std::vector<Vec2> Trace(const Plan& plan, const Steps& steps) {
    std::vector<Vec2> points = TraceEnd(plan.halfWidth, plan.front, 1, steps);
    const std::vector<Vec2> rear = TraceEnd(plan.halfWidth, plan.rear, -1, steps);
    const Vec2 sideStart = points.back();
    for (int i = 1; i < steps.side; ++i)
        points.push_back(glm::mix(sideStart, rear.back(), static_cast<float>(i) / steps.side));
    points.insert(points.end(), rear.rbegin(), rear.rend());
    return points;
}

/// Gives a grid its normals, and its place in the texture.
void Unwrap(Grid& grid, const Rect& area) {
    const size_t lastRow = grid.size() - 1;
    const size_t last = grid[0].size() - 1;
    for (size_t row = 0; row <= lastRow; ++row) {
        for (size_t column = 0; column <= last; ++column) {
            SurfacePoint& point = grid[row][column];
            // Columns run towards the tail, and rows go up the wall or inwards over a cap, so the
            // cross product points out of the body. A grid needs at least two rows and two
            // columns.
            const Vec3 along =
                grid[row][std::min(column + 1, last)].position - grid[row][column ? column - 1 : 0].position;
            const Vec3 up =
                grid[std::min(row + 1, lastRow)][column].position - grid[row ? row - 1 : 0][column].position;
            point.normal = glm::cross(along, up);
            // No sideways tilt on the centre line, so that the surface meets its mirror image
            // without a crease.
            if (point.position.x == 0) point.normal.x = 0;
            point.normal = math::NormalizeOr(point.normal, math::kUp);
            point.uv = area.PointAt({static_cast<float>(row) / lastRow, static_cast<float>(column) / last});
        }
    }
}

/// Closes the top of a wall with a sheet at `height(x, z, shareOfWidth)`, and blends their normals where they meet.
Grid Cap(Grid& wall, int toCorner, const Rect& area, const std::function<float(float, float, float)>& height) {
    std::vector<SurfacePoint>& rim = wall.back();
    const int last = static_cast<int>(rim.size()) - 1;
    // The rim is split at the middle of its corners: its first and last toCorner pieces become the
    // sheet's front and rear edges, the rest its side. Row 0 is the side, the last row the centre
    // line.
    const int stations = last - 2 * toCorner;
    const auto rimAt = [&](int row, int station) -> SurfacePoint* {
        if (row == 0) return &rim[toCorner + station];
        if (station == 0) return &rim[toCorner - row];
        return station == stations ? &rim[last - toCorner + row] : nullptr;
    };

    Grid cap(toCorner + 1, std::vector<SurfacePoint>(stations + 1));
    for (int row = 0; row <= toCorner; ++row) {
        const Vec3 front = rimAt(row, 0)->position, frontCorner = rimAt(0, 0)->position;
        const Vec3 rear = rimAt(row, stations)->position, rearCorner = rimAt(0, stations)->position;
        for (int station = 0; station <= stations; ++station) {
            const Vec3 side = rimAt(0, station)->position;
            const float back = static_cast<float>(station) / stations;
            // Share of the half width, 1 at the side and 0 in the middle, blended from front to
            // rear. Border points come straight from the rim, so sheet and wall leave no gap.
            const float share = std::lerp(front.x / frontCorner.x, rear.x / rearCorner.x, back);
            const float z = side.z + std::lerp(front.z - frontCorner.z, rear.z - rearCorner.z, back);
            const SurfacePoint* edge = rimAt(row, station);
            cap[row][station] = {
                .position = edge ? edge->position : Vec3(side.x * share, height(side.x * share, z, share), z),
                .chart = {share, z}};
        }
    }
    Unwrap(cap, area);
    for (int row = 0; row <= toCorner; ++row) {
        for (int station = 0; station <= stations; ++station) {
            SurfacePoint* edge = rimAt(row, station);
            // Both sides of the seam get one normal, with the sheet's counted twice. The wall must
            // have its normals before Cap and be made into a Surface after it, as its rim changes
            // here.
            if (edge)
                edge->normal = cap[row][station].normal = glm::normalize(edge->normal + 2.f * cap[row][station].normal);
        }
    }
    return cap;
}

/// One level of the body's wall: how far it is drawn in at the side, the nose and the tail.
struct Level {
    float share;
    // In metres: x at the side, y at the nose, z at the tail.
    Vec3 inset;
    float rise = 0;  ///< 0..1 through the shoulder that joins the wall to the deck
};

// The reduced sets pick by index, so adding or removing a level shifts them, as it does the row
// that BuildBody takes as the waist.
std::vector<Level> LevelsOf(const CarDesign& design, bool coarse, bool coarsest) {
    const float soft = 0.35f + 0.65f * design.roundness;
    const float rake = design.rake;
    std::vector<Level> levels{{0.f, {0.06f, 0.07f, 0.15f}},
                              {0.05f, {0.02f, 0.012f, 0.1f}},
                              {0.14f, {0.014f * soft, 0.02f, 0.055f}},
                              {0.22f, {0.048f * soft, 0.022f, 0.03f}},
                              {0.42f, {0.026f * soft, 0.f, 0.f}},
                              {0.53f, {0.015f * soft, 0.f, 0.002f}},
                              {0.58f, {0.012f * soft, 0.012f + 0.05f * rake, 0.032f}},
                              {0.8f, {-0.004f, 0.016f + 0.4f * rake, 0.042f}},
                              {0.84f, {0.012f, 0.018f + 0.5f * rake, 0.044f}},
                              {1.f, {0.05f * soft, 0.02f + rake, 0.05f}}};
    const Vec3 top = levels.back().inset;
    const Vec3 shoulder = glm::mix(Vec3(0.03f, 0.035f, 0.03f), Vec3(0.085f, 0.17f, 0.06f), design.roundness);
    levels.push_back({1.07f, top + shoulder * 0.2f, 0.48f});
    levels.push_back({1.14f, top + shoulder * 0.55f, 0.84f});
    levels.push_back({1.2f, top + shoulder, 1.f});
    if (coarsest) return {levels[0], levels[7], levels[12]};
    if (coarse) return {levels[0], levels[4], levels[7], levels[9], levels[12]};
    return levels;
}

float Bell(float offset, float reach) {
    return std::exp(-math::Square(offset / reach));
}

}  // namespace

Hull::Hull(const CarDesign& design, bool coarse, bool coarsest)
    : design(design), coarse(coarse || coarsest), coarsest(coarsest) {
    const float bonnet = std::lerp(design.NoseZ(), design.CowlZ(), 0.4f);
    // In order from tail to nose. The bonnet's point lies 40% of the way to the cowl but 50 to 64%
    // of the way up, which arches the bonnet.
    spine = {{design.TailZ(), design.tail},
             {std::max(design.CabinRearZ(), design.TailZ() + 0.3f), design.deck},
             {design.CowlZ(), design.cowl},
             {bonnet, std::lerp(design.nose, design.cowl, 0.5f + 0.14f * design.roundness)},
             {design.NoseZ(), design.nose}};
    BuildBody();
    BuildCabin();
}

float Hull::DeckHeight(float x, float z) const {
    const float out = x / (design.width / 2);
    const float crown = std::lerp(0.02f, 0.055f, design.roundness);
    float height = spine.Evaluate(z) - crown * out * out;
    // A low body swells over its wheels.
    for (int axle : {0, 1}) {
        const float axleZ = design.WheelCentre(axle).z;
        // What the deck lacks above the axle. A wheel of 0.33, an arch of 0.38 and a crown of 0.04
        // need 0.33 + 0.38 + 0.115 + 0.03 = 0.855 m, so a spine at 0.8 m rises by 0.055 m. The
        // swelling begins at a quarter of the half width and is full at three quarters.
        const float needed = design.wheelRadius + design.ArchRadius() + 0.115f + crown * 0.75f - spine.Evaluate(axleZ);
        height += std::max(needed, 0.f) * Bell(z - axleZ, 0.72f) * math::SmoothStep(0, 1, (out - 0.25f) / 0.5f);
    }
    return height;
}

float Hull::RoofHeight(float x, float z) const {
    const float halfLength = (design.RoofFrontZ() - design.RoofRearZ()) / 2;
    // From -1 at the roof's rear edge to 1 at its front, so the roof is highest half-way along.
    const float along = (z - design.RoofRearZ() - halfLength) / halfLength;
    const float across = x / (design.width / 2 - design.tumble);
    return design.roof - std::lerp(0.012f, 0.055f, design.roundness) * along * along -
           std::lerp(0.03f, 0.062f, design.roundness) * across * across;
}

float Hull::WidthFactor(float z) const {
    // The taper grows with the square of the distance: 0.6 m beyond its start, full roundness
    // takes off 4%. The haunch narrows the car between the axles.
    const float beyondAxles = std::max(std::abs(z) - design.wheelbase / 2 - 0.15f, 0.f);
    return 1 - std::lerp(0.03f, 0.11f, design.roundness) * beyondAxles * beyondAxles -
           design.haunch * Bell(z - 0.1f, 0.75f) / (design.width / 2);
}

float Hull::SillHeight(float z) const {
    const float overhang = std::max(std::abs(z) - design.wheelbase / 2 - 0.3f, 0.f);
    return design.sill + overhang * (z > 0 ? 0.02f : 0.12f);
}

Vec2 Hull::DrawIn(Vec2 plan, Vec3 inset) const {
    // The shares fade from the ends towards the middle, so the sides between keep their place
    // lengthwise. Scaling x leaves the centre line at 0 while the side moves by the whole of
    // inset.x.
    const float towardsNose = math::InverseLerp(design.NoseZ() - 1.3f, design.NoseZ() - 0.2f, plan.y);
    const float towardsTail = math::InverseLerp(design.TailZ() + 1.f, design.TailZ() + 0.2f, plan.y);
    return {plan.x * (WidthFactor(plan.y) - inset.x / (design.width / 2)),
            plan.y - inset.y * towardsNose + inset.z * towardsTail};
}

void Hull::BuildBody() {
    const float round = design.roundness;
    const Steps steps = coarsest ? Steps{1, 2, 2}
                        : coarse ? Steps{2, 2, 5}
                                 : Steps{4, 6, static_cast<int>(design.length / 0.28f)};
    const std::vector<Vec2> outline =
        Trace({design.width / 2,
               {design.NoseZ(), std::lerp(0.04f, 0.24f, round), std::lerp(0.07f, 0.25f, round)},
               {design.TailZ(), std::lerp(0.03f, 0.15f, round), std::lerp(0.07f, 0.22f, round)}},
              steps);
    const std::vector<Level> levels = LevelsOf(design, coarse, coarsest);
    const float shoulderRise = std::lerp(0.025f, 0.06f, round);
    Grid sides(levels.size());
    Grid underside(2);
    for (size_t column = 0; column < outline.size(); ++column) {
        // Measured before the outline is drawn in, so that all levels of a column share one chart
        // x. The final sum marks the middle of the tail, from which the rear details are placed.
        if (column > 0) perimeter += glm::distance(outline[column - 1], outline[column]);
        const Vec2 rim = DrawIn(outline[column], levels.back().inset);
        // The wall proper stops shoulderRise below the deck; a rise of 1 gives that height back.
        const float top = DeckHeight(rim.x, rim.y) - shoulderRise;
        for (size_t row = 0; row < levels.size(); ++row) {
            const Vec2 plan = DrawIn(outline[column], levels[row].inset);
            const float y =
                math::Lerp(SillHeight(outline[column].y), top, levels[row].share) + shoulderRise * levels[row].rise;
            sides[row].push_back({.position = {plan.x, y, plan.y}, .chart = {perimeter, levels[row].share}});
        }
        // The floor takes every second column and the last, so it still reaches the middle of the
        // tail. Its centre row comes first, the reverse of the deck, which turns it downwards.
        if (column % 2 == 1 && column + 1 < outline.size()) continue;
        underside[1].push_back({sides[0].back().position, math::kDown});
        underside[0].push_back({sides[0].back().position * Vec3(0, 1, 1), math::kDown});
    }

    Unwrap(sides, {0.27f, 0, 0.33f, 0.92f});
    deck = Surface(Cap(sides, steps.ToCorner(), {0.01f, 0, 0.25f, 0.92f}, [&](float x, float z, float share) {
        // The bulge fades in between 0.2 and 0.6 m behind the nose and covers the inner 45% of the
        // width. It is not part of DeckHeight.
        const float bonnet =
            math::InverseLerp(design.NoseZ() - 0.2f, design.NoseZ() - 0.6f, z) * (z > design.CowlZ() - 0.15f);
        return DeckHeight(x, z) + design.bulge * bonnet * (share < 0.45f);
    }));
    wall = Surface(sides);
    floor = Surface(underside).Coat(inks::kBlack);
    waist = sides[coarse ? 1 : 4];
    frontCorner = waist[steps.ToCorner()].chart.x;
    rearCorner = waist[waist.size() - 1 - steps.ToCorner()].chart.x;
}

void Hull::BuildCabin() {
    const float round = design.roundness;
    const Steps steps = coarsest ? Steps{1, 2, 1} : coarse ? Steps{2, 2, 3} : Steps{4, 2, 8};
    const float halfWidth = design.width / 2 - std::lerp(0.045f, 0.115f, round);
    const float rearRadius = std::lerp(0.09f, 0.17f, round);
    const float rearZ = std::max(design.CabinRearZ(), design.TailZ() + 0.095f + 0.02f * round);
    const std::vector<Vec2> base = Trace({halfWidth,
                                          {design.CowlZ(), std::lerp(0.08f, 0.27f, round), 0.06f},
                                          {rearZ, std::lerp(0.03f, 0.17f, round), rearRadius}},
                                         steps);
    const std::vector<Vec2> eaves = Trace({halfWidth - design.tumble,
                                           {design.RoofFrontZ(), std::lerp(0.04f, 0.14f, round), 0.055f},
                                           {design.RoofRearZ(), std::lerp(0.02f, 0.1f, round), rearRadius * 0.7f}},
                                          steps);
    const Vec2 roofCentre(0, (design.RoofFrontZ() + design.RoofRearZ()) / 2);
    const Vec2 roofHalf(halfWidth - design.tumble, design.RoofFrontZ() - roofCentre.y);
    // A share of the roof's half size: moving towards the roof's centre by it draws the side in by
    // 0.065 m.
    const Vec2 gutter = Vec2(0.065f, std::lerp(0.06f, 0.13f, round)) / roofHalf;
    constexpr float kGutterRise = 0.04f;

    const float last = base.size() - 1.f;
    const float sideStart = steps.face + steps.corner;
    // Gives the same number to the same place at each level of detail: 1 and 2 bound the front
    // corner, 3 and 4 the rear one. In the finest cabin, with columns 0 to 20, column 10 gives 1 +
    // 1 + 0.5 = 2.5. The sum needs InverseLerp to stay within 0..1.
    const auto chartOf = [&](float column) {
        return math::InverseLerp(0, steps.face, column) + math::InverseLerp(steps.face, sideStart, column) +
               math::InverseLerp(sideStart, last - sideStart, column) +
               math::InverseLerp(last - sideStart, last - steps.face, column) +
               math::InverseLerp(last - steps.face, last, column);
    };
    const std::vector<float> shares = coarsest ? std::vector{0.f, 1.f}
                                      : coarse ? std::vector{0.f, 0.5f, 1.f}
                                               : std::vector{0.f, 0.35f, 0.7f, 1.f};
    Grid sides(shares.size() + 2);
    for (size_t column = 0; column < base.size(); ++column) {
        const Vec2 foot(base[column].x * WidthFactor(base[column].y), base[column].y);
        cabinPlan.push_back(foot);
        const Vec2 rim = eaves[column] - (eaves[column] - roofCentre) * gutter;
        const Vec3 bottom(foot.x, DeckHeight(foot.x, foot.y) - 0.012f, foot.y);
        // The gutter's rise is taken off here and given back in the last row, which so ends at the
        // roof's own height.
        const Vec3 top(eaves[column].x, RoofHeight(rim.x, rim.y) - kGutterRise, eaves[column].y);
        // Bows the wall outwards between foot and top: 4t(1 - t) is 0 at both, 1 half-way and 0.91
        // at 0.35.
        const Vec3 lean = (bottom - top) * Vec3(0.09f, 0, 0.05f) * (0.3f + 0.7f * round);
        const float along = chartOf(column);
        for (size_t row = 0; row < shares.size(); ++row) {
            const float t = shares[row];
            sides[row].push_back(
                {.position = glm::mix(bottom, top, t) + lean * (4 * t * (1 - t)), .chart = {along, t}});
        }
        const Vec2 between = glm::mix(eaves[column], rim, 0.42f);
        // Two more rows turn the edge over into the roof. Their chart heights lie above 1, so 0..1
        // stays the wall from deck to eaves.
        sides[shares.size()].push_back(
            {.position = {between.x, top.y + kGutterRise * 0.62f, between.y}, .chart = {along, 1.1f}});
        sides.back().push_back({.position = {rim.x, top.y + kGutterRise, rim.y}, .chart = {along, 1.2f}});
    }
    Unwrap(sides, {0.61f, 0, 0.2f, 0.92f});
    roof = Surface(Cap(sides, steps.ToCorner(), {0.82f, 0, 0.17f, 0.92f},
                       [&](float x, float z, float) { return RoofHeight(x, z); }));
    cabinWall = Surface(sides);
}
