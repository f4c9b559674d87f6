/*
 * Turns a plain hull into a car body by cutting openings out of its surfaces and fitting new
 * pieces into them. The constructor works on its own copies of the wall, deck, floor and cabin
 * wall, and each step takes away what it replaces and adds the finished parts to the outer shell
 * or the inner lining. What is left of the surfaces joins the shell towards the end, so cuts must
 * come before that. Lines and stripes are lifted copies and remove nothing. The hull itself stays
 * whole, and later steps still measure against it.
 */
#include "content/cars/model/Bodywork.h"

#include "engine/render/MeshBuilder.h"

namespace {

// Larger than any car, so it stands for no limit in a region.
constexpr float kFar = 10.f;
constexpr float kShutLine = 0.0035f;  // m, half its width
constexpr Ink kShutLineInk{Finish::Trim, Color::Hex(0x17171A)};
constexpr Ink kDashboard{Finish::Trim, Color::Hex(0x36373B)};
constexpr Ink kHeadliner{Finish::Trim, Color::Hex(0x8E8A80)};

/// An open box seen from within, from the middle of the car outwards.
void AddWell(MeshBuilder& builder, float halfWidth, float frontZ, float rearZ, float bottom, const Hull& hull) {
    // Runs from the middle at the front, out to the side, and back to the middle at the rear. The
    // long side is split in four so that its upper edge can follow the curve of the deck; from 1
    // to -1 it gets points at 0.5, 0, -0.5 and -1.
    std::vector<Vec2> outline{{0, frontZ}};
    constexpr int kSteps = 4;
    outline.emplace_back(halfWidth, frontZ);
    for (int i = 1; i <= kSteps; ++i)
        outline.emplace_back(halfWidth, std::lerp(frontZ, rearZ, static_cast<float>(i) / kSteps));
    outline.emplace_back(0, rearZ);
    for (size_t i = 1; i < outline.size(); ++i) {
        const Vec2 a = outline[i - 1], b = outline[i];
        // The walls end 2 mm above the deck, which hides the seam.
        builder.Quad({a.x, bottom, a.y}, {a.x, hull.DeckHeight(a.x, a.y) + 0.002f, a.y},
                     {b.x, hull.DeckHeight(b.x, b.y) + 0.002f, b.y}, {b.x, bottom, b.y});
    }
    builder.Quad({0, bottom, rearZ}, {0, bottom, frontZ}, {halfWidth, bottom, frontZ}, {halfWidth, bottom, rearZ});
}

}  // namespace

Bodywork::Bodywork(const Hull& hull)
    : hull(hull), design(hull.design), wall(hull.wall), deck(hull.deck), floor(hull.floor), cabinWall(hull.cabinWall) {
    // Comes first, since the cockpit and the door lines are placed by it. With the cowl at 0.9,
    // the cabin's rear at -1.1 and no pillars listed, it lies at -0.8.
    pillarZ = std::lerp(design.CowlZ(), design.CabinRearZ(), design.pillars.empty() ? 0.85f : design.pillars.front());
    for (int axle : {0, 1}) CutArch(axle);
    CutWindows();
    CutCockpit();
    if (design.Has("bed")) CutBed();
    if (!hull.coarse) DrawShutLines();
    DrawStripes();
    for (bool front : {true, false}) AddDetails(front);
    shell.Add(wall);
    for (bool front : {true, false}) AddBumper(front);

    Surface top = Surface(cabinWall).Add(hull.roof);
    // A copy moved 4 mm inwards and turned to face the cabin. It is taken before the roof may be
    // blackened, and has its own colour.
    lining.Add(Surface(top).Lift(-0.004f).Flip().Coat(kHeadliner));
    if (design.Has("darkRoof")) top.Coat(inks::kBlack);
    shell.Add(top).Add(deck).Add(floor);
    AddFittings();
}

void Bodywork::Fit(MeshBuilder& builder, const Ink& ink) {
    constexpr int kCells = 16;
    const MeshPtr piece = builder.Build();
    if (ink.finish == Finish::Paint) {
        // Gives each painted piece its own cell in a strip at the edge of the texture, so that
        // pieces do not share a spot. Piece 17 lands in cell 1, at 0.0625; after 16 pieces the
        // cells repeat.
        const Rect cell{static_cast<float>(paintedPieces++ % kCells) / kCells, 0.93f, 0.9f / kCells, 0.07f};
        for (Vertex& vertex : piece->vertices) vertex.uv = cell.PointAt(vertex.uv);
    }
    shell.Add(Surface(*piece, ink));
}

void Bodywork::CutArch(int axle) {
    const Vec3 centre = design.WheelCentre(axle);
    const bool clad = design.Has("cladding");
    // An exponent below 1 makes the arch squarer. Halfway up the curve, where the sine is 0.707,
    // cladding gives 0.78 of the radius and a plain arch 0.72.
    const float squareness = clad ? 0.72f : 0.96f;
    const float innerX = design.width / 2 - design.tyreWidth - 0.14f;
    const int steps = hull.coarse ? 6 : 12;
    // Step 0 is the front end of the arch and the last step the rear. One step beyond either end
    // gives a foot near the sill.
    const auto onArch = [&](int step, float radius) {
        if (step < 0 || step > steps) return Vec3(0, design.sill + 0.025f, centre.z + (step < 0 ? radius : -radius));
        // Rounding can leave the sine of the last step just below zero, and a fractional power of
        // a negative number is not a number. The cosine gets its sign back below, to tell front
        // from rear.
        const float c = std::cos(math::kPi * step / steps), s = std::abs(std::sin(math::kPi * step / steps));
        return Vec3(0, std::max(centre.y + radius * std::pow(s, squareness), design.sill + 0.04f),
                    centre.z + radius * std::copysign(std::pow(std::abs(c), squareness), c));
    };

    const float radius = design.ArchRadius();
    // Starts far below the car so that the hole is open at the bottom. The loop then adds the arch
    // from rear to front, which closes the outline without crossing it.
    std::vector<Vec2> opening{{centre.z + radius, -1}, {centre.z - radius, -1}};
    std::vector<MeshBuilder::Ring> lip, well;
    MeshBuilder::Ring back;
    for (int step = steps + 1; step >= -1; --step) {
        Vec3 edge = onArch(step, radius);
        if (step >= 0 && step <= steps) opening.emplace_back(edge.z, edge.y);
        // Measured on the untouched hull, as the body's own wall may already have a hole from the
        // other axle.
        edge.x = hull.wall.Probe(edge, math::kRight).position.x;
        const Vec3 outer = hull.wall.Probe(onArch(step, radius + (clad ? 0.075f : 0.055f)), math::kRight).position;
        const float fullWidth = std::max(edge.x, design.width / 2 - 0.016f) + design.flare;
        // The lip swells from 6 mm proud at the sill to the full width 0.3 m higher. With the edge
        // at 0.85 and a full width of 0.904, it reaches 0.88 halfway.
        const Vec3 proud(math::Remap(edge.y - design.sill, 0, 0.3f, edge.x + 0.006f, fullWidth), 0, 0);
        lip.push_back({outer, onArch(step, radius + 0.022f) + proud, onArch(step, radius - 0.002f) + proud});
        back.push_back(onArch(step, radius - 0.02f) + Vec3(innerX, 0, 0));
        well.push_back({lip.back().back(), back.back()});
    }
    // Stops at the inner side of the wheel well, so the floor between the wheels remains.
    const Region hole = Region().FromSide(opening).X(innerX, kFar);
    wall.Cut(hole);
    floor.Cut(hole);

    MeshBuilder builder;
    Fit(builder.Loft(lip), clad ? inks::kPlastic : inks::kPaint);
    Fit(builder.Loft(well).Polygon(back), {Finish::Trim, Color::Black()});
}

void Bodywork::CutWindows() {
    const auto glaze = [&](float from, float to, float bottom, float top) {
        const float border = from < 0 ? 0.04f : 0.035f;
        Surface surround = cabinWall.Cut(Region().Along(from, to).Up(bottom, top));
        shell.Add(
            surround.Cut(Region().Along(from + border, to - border).Up(bottom + 0.1f, top - 0.04f)).Coat(inks::kGlass));
        shell.Add(surround.Coat(inks::kBlack));
        lining.Add(surround.Lift(-0.004f).Flip());
    };
    // Both ranges run well past the middle of the car, so that the border is trimmed off out there
    // and the glass reaches the middle unbroken.
    glaze(-1, Hull::kWindscreenEnd + 0.04f, 0, 1.1f);
    glaze(Hull::kRearWindowStart, Hull::kRearWindowMiddle + 1, 0.09f, 0.96f);

    if (!design.Has("paintedPillars")) return CutSideWindow(kFar, -kFar);
    float from = kFar;
    // Cuts one window for each gap, leaving 8 cm of body at a pillar. Pillars at 0.1 and -0.7 give
    // windows that end at 0.14, run from 0.06 to -0.66, and start at -0.74. They must be listed
    // from front to rear.
    for (float pillar : design.pillars) {
        const float z = std::lerp(design.CowlZ(), design.CabinRearZ(), pillar);
        CutSideWindow(from, z + 0.04f);
        from = z - 0.04f;
    }
    CutSideWindow(from, -kFar);
}

void Bodywork::CutSideWindow(float fromZ, float toZ) {
    // Turns a margin in metres into the chart's own units along and up, so the frame is about
    // equally wide on cars of different sizes.
    const auto within = [&](float margin) {
        const float along = margin / (design.CowlZ() - design.CabinRearZ()) * 2.f;
        const float up = margin / (design.roof - design.cowl) * 1.3f;
        const float start = Hull::kSideStart - 0.05f + along;
        const Vec2 end = Hull::kSideStart + design.windowEnd - along;
        const float kink = 0.05f * design.roundness;
        const Vec2 outline[] = {{start, 0.035f + up},
                                {start, 1.03f - up},
                                {end.x - kink, 1.03f - up},
                                {std::lerp(end.x, end.y, 0.6f) + kink * 0.4f, 0.4f},
                                {end.y - kink, 0.035f + up}};
        return Region().Z(fromZ - margin, toZ + margin).InChart(outline);
    };
    Surface frame = cabinWall.Cut(within(0));
    Surface glass = frame.Cut(within(0.016f));
    frame.Coat(design.Has("chromeTrim") ? inks::kChrome : inks::kBlack);
    for (size_t i = 0; i < design.pillars.size() && !design.Has("paintedPillars"); ++i) {
        const float z = std::lerp(design.CowlZ(), design.CabinRearZ(), design.pillars[i]);
        const float half = i == 0 ? 0.045f : 0.018f;
        const Vec2 post[] = {{z + half, design.cowl - 0.2f},
                             {z + half - 0.07f, design.roof},
                             {z - half - 0.07f, design.roof},
                             {z - half, design.cowl - 0.2f}};
        // The post is taken out of the glass and joins the frame, which has to happen before both
        // go into the shell.
        frame.Add(glass.Cut(Region().FromSide(post)).Coat(inks::kBlack));
    }
    shell.Add(frame).Add(glass.Coat(inks::kGlass));
    lining.Add(frame.Lift(-0.004f).Flip().Coat(inks::kBlack));
}

void Bodywork::CutCockpit() {
    if (hull.coarse) return;
    // The plan is drawn in at the waist, so only its two ends, which are convex, bound the cut.
    std::vector<Vec2> outline{{-1, hull.cabinPlan.front().y}};
    cockpitHalfWidth = design.width / 2;
    for (size_t i = 0; i < hull.cabinPlan.size(); ++i) {
        // Leaves out the first and last six points of the plan as its ends. The points between
        // them only narrow the half width, so the cut stays inside the waist.
        const bool onSide = i >= 6 && i + 6 < hull.cabinPlan.size();
        if (onSide) cockpitHalfWidth = std::min(cockpitHalfWidth, hull.cabinPlan[i].x - 0.02f);
        if (!onSide) outline.push_back(hull.cabinPlan[i] - Vec2(0, i < 6 ? 0.02f : -0.02f));
    }
    outline.emplace_back(-1, outline.back().y);
    Surface inside = deck.Cut(Region().FromAbove(outline).X(-1, cockpitHalfWidth));

    cockpitFront = std::min(pillarZ + 0.95f, design.CowlZ() - 0.3f);
    // The well ends behind the front seats' area at the cabin's rear or just ahead of the rear
    // arch, whichever is further forward, and so keeps clear of the wheels.
    cockpitRear = std::max(design.CabinRearZ() + 0.2f, design.WheelCentre(1).z + design.ArchRadius() + 0.02f);
    cockpitFloor = design.sill + 0.12f;
    cockpitHalfWidth -= 0.04f;
    // Narrowed by 4 cm since the first cut, so a rim of the deck is left around the hole and
    // becomes the dashboard.
    inside.Cut(Region().Z(cockpitRear, cockpitFront).X(-1, cockpitHalfWidth));
    MeshBuilder builder;
    AddWell(builder, cockpitHalfWidth, cockpitFront, cockpitRear, cockpitFloor, hull);
    shell.Add(inside.Coat(kDashboard));
    Fit(builder, {Finish::Trim, design.upholstery.Shaded(0.6f)});
}

void Bodywork::CutBed() {
    const float front = design.CabinRearZ() - 0.1f, rear = design.TailZ() + 0.19f;
    const float halfWidth = design.width / 2 - 0.15f;
    deck.Cut(Region().Z(rear, front).X(-1, halfWidth));
    MeshBuilder builder;
    // High enough to pass over the wheel arches: a wheel of 0.35 and an arch of 0.4 put the bed at
    // 0.765.
    const float bottom = design.wheelRadius + design.ArchRadius() + 0.015f;
    AddWell(builder, halfWidth, front, rear, bottom, hull);
    // Ribs every 18 cm from the middle; a half width of 0.8 gets four of them.
    for (float x = 0.09f; x < halfWidth && !hull.coarse; x += 0.18f)
        builder.Box({x, bottom, (front + rear) / 2}, {0.07f, 0.025f, front - rear});
    Fit(builder, inks::kPlastic);
}

void Bodywork::DrawShutLines() {
    const auto draw = [&](const Surface& panel, const Region& line) {
        shell.Add(panel.Copy(line).Lift(0.0022f).Coat(kShutLineInk));
    };
    const auto across = [&](float z) { draw(wall, Region().Z(z - kShutLine, z + kShutLine).Up(0.15f, 1.2f)); };
    // Keeps the door behind both the cowl and the front wheel arch, whichever lies further back.
    const float doorFront = std::min(design.CowlZ() - 0.12f, design.WheelCentre(0).z - design.ArchRadius() - 0.13f);
    const float doorRear =
        design.doors == 4 ? std::max(design.CabinRearZ() + 0.1f, design.WheelCentre(1).z + 0.17f) : pillarZ;
    across(doorFront);
    across(pillarZ);
    AddHandle(pillarZ + 0.17f);
    if (design.doors == 4) {
        across(doorRear);
        AddHandle(doorRear + 0.15f);
    }
    if (design.Has("bed")) draw(wall, Region().Z(design.CabinRearZ() - 0.045f, design.CabinRearZ() - 0.02f));
    draw(wall, Region().Z(doorRear, doorFront).Up(0.15f, 0.16f));

    constexpr float kLidEdge = 0.86f;
    draw(deck, Region().Along(kLidEdge, kLidEdge + 0.008f).Z(design.CowlZ() - 0.2f, kFar));
    draw(wall, Region().Along(-1, hull.frontCorner * 0.8f).Up(1.12f, 1.128f));
    if (!design.Has("bed"))
        draw(deck, Region().Along(kLidEdge - 0.1f, kLidEdge - 0.092f).Z(-kFar, design.CabinRearZ() + 0.05f));
    const float lidSide = std::lerp(hull.perimeter, hull.rearCorner, design.Has("bed") ? 0.8f : 0.66f);
    draw(wall, Region().Along(lidSide - kShutLine, lidSide + kShutLine).Up(0.55f, 1.2f));
}

void Bodywork::DrawStripes() {
    for (const Stripe& stripe : design.stripes) {
        // Lifted less than the shut lines, 1.5 against 2.2 mm, so the lines stay visible across a
        // stripe.
        shell.Add(wall.Copy(Region().Along(hull.frontCorner + 0.35f, hull.rearCorner - 0.3f).Up(stripe.from, stripe.to))
                      .Lift(0.0015f)
                      .Coat(stripe.ink));
    }
    if (design.Has("racingStripes")) {
        const Region band = Region().X(0.04f, 0.22f);
        // Copied from what the cuts have left, so the stripes skip the windows and other openings.
        const Surface lids = deck.Copy(band).Add(hull.roof.Copy(band)).Add(wall.Copy(Region(band).Up(1, 2)));
        shell.Add(Surface(lids).Add(cabinWall.Copy(band)).Lift(0.0015f).Coat(inks::kPlastic));
    }
}
