/*
 * Sorts recipes into a grid of cells and models a cell's mesh, near or far, when a view first
 * needs it. For a picture, `SightOf` assigns the squares of a cell to a look and `AddInSight`
 * turns them into runs of indices; for the scenery's shadow map, `AddShadow` sends the whole cell
 * in one look. `LookOf` keeps what it builds until `Add` puts something new into the cell or, for
 * the near look, until a shadow pass finds the cell far away.
 */
#include "engine/render/SceneryRenderer.h"

#include "engine/core/RunLocal.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderQueue.h"

namespace {

/// A near mesh is freed this many times `nearDistance` away, so that a long drive does not fill the memory.
constexpr float kForgetFactor = 4.f;

/// The triangles out of sight that a run takes in rather than be split in two, which costs a draw call.
constexpr uint32_t kGapIndices = 3 * 96;

// Shared by all scenery renderers, so a change in one of them shows in the same number.
RunLocal<uint32_t> generation;

/// Stand for a run of slots whose materials stop the light, in one draw call of the shadow passes.
const Material kShadowOnly{};
const Material kShadowOnlyBothSides{.doubleSided = true};

bool StopsLight(const Material* material) {
    return material && material->blend == Blend::Opaque;
}

}  // namespace

void SceneryRenderer::Add(const Bounds& bounds, Recipe recipe) {
    // Cells are centred on multiples of `cellSize`. With 128 m, x = 100 gives 0.78, which rounds
    // to cell 1; within it lies at 0.78 - 1 + 0.5 = 0.28, and 0.28 * 4 = 1.12 puts it in column 1
    // of 0..3.
    const Vec3 place = bounds.Center() / cellSize;
    const Vec2i index(math::RoundToInt(place.x), math::RoundToInt(place.z));
    Cell& cell = cells[{index.x, index.y}];
    // Where in the cell it lies, 0..1 each way; a cell of endless size is one square.
    const Vec2 within = Vec2(place.x, place.z) - Vec2(index) + 0.5f;
    // The clamp keeps a centre on the cell's upper edge, where `within` is 1 and the product 4, in
    // the last square.
    const Vec2i square =
        std::isfinite(cellSize) ? glm::clamp(Vec2i(glm::floor(within * float(kSquares))), 0, kSquares - 1) : Vec2i(0);
    cell.squareBounds.resize(kSquares * kSquares);
    cell.squares.push_back(square.y * kSquares + square.x);
    // The centre alone picks the square, but the square's bounds grow to hold the whole recipe, so
    // those of neighbours may overlap.
    cell.squareBounds[cell.squares.back()].Encapsulate(bounds);
    cell.bounds.Encapsulate(bounds);
    cell.recipes.push_back(std::move(recipe));
    // Both looks were modelled without this recipe, so they are dropped for `LookOf` to build
    // again.
    for (Look& look : cell.looks) look = {};
    ++*generation;
}

uint32_t SceneryRenderer::Generation() {
    return *generation;
}

void SceneryRenderer::AddOccluders(RenderQueue& queue) {
    for (auto& [place, cell] : cells) {
        if (queue.DetailDistance(cell.bounds) > farDistance || !queue.Sees(cell.bounds)) continue;
        // Occluders are still being added at this point, so asking what they hide would make the
        // answer depend on the order of the cells.
        const Sight sight = SightOf(queue, cell, false);
        for (const Detail detail : {Detail::Near, Detail::Far}) {
            const Squares& squares = sight.seen[static_cast<int>(detail)];
            if (squares.none()) continue;
            const Look& look = LookOf(cell, detail);
            for (size_t square = 0; square < look.occluders.size(); ++square) {
                if (!squares[square]) continue;
                for (const Mat4& box : look.occluders[square]) queue.AddOccluder(box);
            }
        }
    }
}

void SceneryRenderer::Submit(RenderQueue& queue) {
    const bool isShadow = queue.pass == RenderPass::SceneryShadows;
    if (queue.pass == RenderPass::MovingShadows || (isShadow && !castsShadow)) return;
    for (auto& [place, cell] : cells) {
        const float distance = queue.DetailDistance(cell.bounds);
        // With the default 150 m this frees the near look beyond 600 m. It stands before the tests
        // of range and sight, so that cells which fail those are freed too.
        if (isShadow && distance > nearDistance * kForgetFactor) cell.looks[0] = {};
        if (distance > farDistance || !queue.Sees(cell.bounds)) continue;
        if (isShadow) {
            const Detail detail = distance < nearDistance && !queue.coarsest ? Detail::Near : Detail::Far;
            AddShadow(queue, *LookOf(cell, detail).mesh, cell.bounds);
            continue;
        }
        if (queue.Hides(cell.bounds)) continue;
        const Sight sight = SightOf(queue, cell, true);
        for (const Detail detail : {Detail::Near, Detail::Far}) {
            const Squares& squares = sight.seen[static_cast<int>(detail)];
            // A look that no square takes is not asked for, and so not modelled.
            if (squares.any()) AddInSight(queue, cell, LookOf(cell, detail), squares, sight.unseen);
        }
    }
}

SceneryRenderer::Sight SceneryRenderer::SightOf(const RenderQueue& queue, const Cell& cell, bool occluded) const {
    // Each square in sight takes the look for its own distance.
    Sight sight;
    for (size_t square = 0; square < cell.squareBounds.size(); ++square) {
        const Bounds& bounds = cell.squareBounds[square];
        // A square without recipes has empty bounds and counts as out of sight; it has no
        // triangles, so a run may cross it freely.
        if (bounds.IsEmpty() || !queue.Sees(bounds) || (occluded && queue.Hides(bounds))) {
            sight.unseen.set(square);
            continue;
        }
        const float squareDistance = queue.DetailDistance(bounds);
        // In view but too far off, it goes into neither set. Marked as unseen, it could be taken
        // into a run and be drawn after all.
        if (squareDistance > farDistance) continue;
        const bool near = squareDistance < nearDistance && !queue.coarsest;
        sight.seen[static_cast<int>(near ? Detail::Near : Detail::Far)].set(square);
    }
    return sight;
}

// Walks the squares in the order of their triangles and joins neighbouring ones into runs. Say a
// slot's ends are 300, 510 and 900, with squares 0 and 2 seen. If square 1 is unseen, its 210
// indices are within the 288 of `kGapIndices`, and one run 0..900 is drawn. If square 1 is in
// sight in the other look, the runs are 0..300 and 510..900.
void SceneryRenderer::AddInSight(RenderQueue& queue, const Cell& cell, const Look& look, const Squares& seen,
                                 const Squares& unseen) const {
    const Mesh& mesh = *look.mesh;
    for (size_t slot = 0; slot < std::min(mesh.slots.size(), materials.size()); ++slot) {
        // The squares out of sight that a run takes in show nothing.
        Bounds runBounds;
        const auto add = [&](uint32_t from, uint32_t to) {
            queue.Add({.mesh = &mesh,
                       .slot = slot,
                       .firstIndex = from,
                       .indexCount = to - from,
                       .material = materials[slot].get()},
                      runBounds);
            runBounds = {};
        };
        uint32_t runStart = 0;
        uint32_t runEnd = 0;
        bool open = false;
        uint32_t start = 0;
        for (size_t square = 0; square < look.ends.size(); ++square) {
            // A slot first used by a later square has no entry in the earlier ones and counts as
            // empty there.
            const uint32_t end = slot < look.ends[square].size() ? look.ends[square][slot] : start;
            // A run may take in squares out of sight, but not those in sight in the other look or too far off.
            if (end > start && open && !seen[square] && !unseen[square]) {
                add(runStart, runEnd);
                open = false;
            }
            if (end > start && seen[square]) {
                if (open && start - runEnd > kGapIndices) {
                    add(runStart, runEnd);
                    open = false;
                }
                if (!open) runStart = start;
                runEnd = end;
                open = true;
                runBounds.Encapsulate(cell.squareBounds[square]);
            }
            start = end;
        }
        if (open) add(runStart, runEnd);
    }
}

// Joins neighbouring slots that stop the light and have the same sidedness. Opaque slots 0 and 1
// followed by a double-sided opaque slot 2 make two draws, of two slots and of one. Any other slot
// goes alone with its own material, and ends the run.
void SceneryRenderer::AddShadow(RenderQueue& queue, const Mesh& mesh, const Bounds& bounds) const {
    const size_t count = std::min(mesh.slots.size(), materials.size());
    for (size_t slot = 0; slot < count;) {
        const Material* material = materials[slot].get();
        size_t end = slot + 1;
        if (!StopsLight(material)) {
            queue.Add({.mesh = &mesh, .slot = slot, .material = material}, bounds);
            slot = end;
            continue;
        }
        // `RenderQueue::Add` looks for an empty slot only in items of a single slot, so a run of
        // several is checked here.
        bool drawn = !mesh.slots[slot].empty();
        for (; end < count && StopsLight(materials[end].get()) && materials[end]->doubleSided == material->doubleSided;
             ++end) {
            drawn = drawn || !mesh.slots[end].empty();
        }
        if (drawn) {
            queue.Add({.mesh = &mesh,
                       .slot = slot,
                       .slotCount = end - slot,
                       .material = material->doubleSided ? &kShadowOnlyBothSides : &kShadowOnly},
                      bounds);
        }
        slot = end;
    }
}

void SceneryRenderer::OnEnable() {
    Renderer::OnEnable();
    ++*generation;
}

void SceneryRenderer::OnDisable() {
    Renderer::OnDisable();
    ++*generation;
}

const SceneryRenderer::Look& SceneryRenderer::LookOf(Cell& cell, Detail detail) {
    Look& look = cell.looks[static_cast<int>(detail)];
    // The mesh is set last, so once it is there the ends and the occluders are filled in too.
    if (look.mesh) return look;
    MeshBuilder builder;
    look.ends.assign(cell.squareBounds.size(), {});
    look.occluders.assign(cell.squareBounds.size(), {});
    // Goes square by square, not in the order in which recipes were added, because the runs need
    // each square's triangles side by side in a slot.
    for (size_t square = 0; square < look.ends.size(); ++square) {
        for (size_t i = 0; i < cell.recipes.size(); ++i) {
            // Each recipe starts from slot 0 and white, whatever the one before it left set.
            if (cell.squares[i] == static_cast<int>(square))
                cell.recipes[i](builder.SetSlot(0).SetColor(Color::White()), detail);
        }
        look.occluders[square] = builder.TakeOccluders();
        // Sizes so far are running ends: if square 0 puts 300 indices into a slot and square 1
        // another 210, the ends are 300 and 510. A square that adds nothing repeats the end before
        // it.
        for (const auto& indices : builder.Edit().slots)
            look.ends[square].push_back(static_cast<uint32_t>(indices.size()));
    }
    look.mesh = builder.Build();
    look.mesh->vertices.shrink_to_fit();
    return look;
}
