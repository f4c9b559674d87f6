/*
 * Draws many small meshes as few, by copying their vertices into joined meshes in the space of one
 * object. `MergedParts` joins a fixed list once and poses it at every late update.
 * `MergedRenderers` looks for mesh renderers below its roots, marks them as merged, joins them by
 * material and values, and poses a level when `Submit` first needs it after an update. In both,
 * posing walks the sources in the order they were joined, so that order and the vertex counts must
 * stay as they were.
 */
#include "engine/render/MergedParts.h"

#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Object.h"

// All slots end up in one, so the parts share a single material. Indices move up by the vertices
// already there: after a mesh of 24, index 5 becomes 29.
MeshPtr MergedParts::Joined(const std::vector<MeshPtr>& meshes) {
    auto joined = std::make_shared<Mesh>();
    joined->slots.resize(1);
    for (const MeshPtr& mesh : meshes) {
        const auto first = static_cast<uint32_t>(joined->vertices.size());
        joined->vertices.insert(joined->vertices.end(), mesh->vertices.begin(), mesh->vertices.end());
        for (const auto& slot : mesh->slots) {
            for (const uint32_t index : slot) joined->slots[0].push_back(first + index);
        }
    }
    return joined;
}

void MergedParts::OnCreate() {
    std::vector<MeshPtr> nears, fars;
    for (const Part& part : parts) {
        nears.push_back(part.near);
        // `Pose` makes the same choice for a part without a far mesh; the two must agree, or
        // vertices would be written to the wrong places.
        fars.push_back(part.far ? part.far : part.near);
    }
    nearMerged = Joined(nears);
    farMerged = Joined(fars);
    renderer = GetObject().Add<MeshRenderer>(nearMerged, material);
    renderer->levels = {{farDistance, farMerged}};
    // Poses the meshes at once, as the joined vertices are still in their parts' own spaces.
    OnLateUpdate();
}

void MergedParts::OnLateUpdate() {
    Pose(*nearMerged, &Part::near);
    Pose(*farMerged, &Part::far);
}

void MergedParts::Pose(Mesh& merged, MeshPtr Part::* level) {
    const Mat4 toLocal = glm::inverse(GetObject().LocalToWorld());
    size_t next = 0;
    for (const Part& part : parts) {
        const Mesh& source = *(part.*level ? part.*level : part.near);
        // A part without an object counts as already placed in this object's space.
        const Mat4 placed = part.object ? toLocal * part.object->LocalToWorld() : Mat4(1.f);
        const glm::mat3 turn(placed);
        for (const Vertex& vertex : source.vertices) {
            Vertex& out = merged.vertices[next++];
            out.position = Vec3(placed * glm::vec4(vertex.position, 1.f));
            out.normal = turn * vertex.normal;
        }
    }
    merged.MarkChanged();
}

namespace {

constexpr float kNoFarLevel = std::numeric_limits<float>::infinity();

// A far mesh needs as many slots as the near one, since a slot's group is chosen once and serves
// both levels. A level without a mesh is allowed, and shows nothing from its distance on.
bool Mergeable(const MeshRenderer& renderer) {
    if (!renderer.mesh || renderer.levels.size() > 1) return false;
    return renderer.levels.empty() || !renderer.levels[0].mesh ||
           renderer.levels[0].mesh->slots.size() == renderer.mesh->slots.size();
}

// Lasting empty pointers, which the references in `Find` can bind to without a copy.
const MeshPtr kNoMesh;
const MaterialPtr kNoMaterial;

/// Either may be missing, which is as none.
bool Same(const ShaderValues* one, const ShaderValues* other) {
    static const ShaderValues kNone;
    return std::ranges::equal((one ? *one : kNone).Entries(), (other ? *other : kNone).Entries(),
                              [](const auto& a, const auto& b) {
                                  return a.name == b.name && a.value.r == b.value.r && a.value.g == b.value.g &&
                                         a.value.b == b.value.b && a.value.a == b.value.a;
                              });
}

}  // namespace

/// Takes the parts only while it draws them: one created switched off leaves them to draw themselves.
void MergedRenderers::OnEnable() {
    Renderer::OnEnable();
    OnLateUpdate();
}

void MergedRenderers::OnDisable() {
    // Gives the parts back their own drawing.
    Release();
    Renderer::OnDisable();
}

void MergedRenderers::OnLateUpdate() {
    Found found = Find();
    stale = {true, true};
    // With equal pieces, the piece numbers in the new groups fit the old list as well, so the
    // joined vertices can stay.
    if (found.pieces != pieces || !near) {
        Join(std::move(found));
    } else {
        groups = std::move(found.groups);  // the same draws, with their values as they are now
    }
}

// Lists what can be merged and sorts its slots into groups, without changing anything. With
// `takenOnly`, renderers that aren't merged yet are passed over.
MergedRenderers::Found MergedRenderers::Find(bool takenOnly) const {
    Found found;
    found.pieces.reserve(pieces.size());
    found.groups.reserve(groups.size());
    const auto take = [&](MeshRenderer& renderer) {
        if (!renderer.IsActiveAndEnabled() || !Mergeable(renderer) || (takenOnly && !renderer.merged)) return;
        // Roots may lie inside one another, and a renderer reached twice would be drawn twice.
        if (std::ranges::any_of(found.pieces, [&](const Piece& piece) { return piece.renderer.Get() == &renderer; }))
            return;
        const MeshPtr& far = renderer.levels.empty() ? kNoMesh : renderer.levels[0].mesh;
        Piece& piece = found.pieces.emplace_back(Piece{.renderer = &renderer,
                                                       .near = renderer.mesh,
                                                       .far = far,
                                                       .nearVersion = renderer.mesh->Version(),
                                                       .farVersion = far ? far->Version() : 0});
        const float farDistance = renderer.levels.empty() ? kNoFarLevel : renderer.levels[0].distance;
        piece.groups.reserve(renderer.mesh->slots.size());
        for (size_t slot = 0; slot < renderer.mesh->slots.size(); ++slot) {
            const MaterialPtr& material = slot < renderer.materials.size() ? renderer.materials[slot] : kNoMaterial;
            if (!material) {
                // A slot without a material isn't drawn; `Join` skips its triangles.
                piece.groups.push_back(-1);
                continue;
            }
            const Group group{material, farDistance, found.pieces.size() - 1, slot};
            // Slots share a draw when material, switching distance and shader values all agree.
            // The group's first renderer stands for the rest, so comparing with that one is
            // enough.
            auto at = std::ranges::find_if(found.groups, [&](const Group& other) {
                const MeshRenderer& first = *found.pieces[other.piece].renderer;
                return other.material == group.material && other.farDistance == group.farDistance &&
                       Same(&first.values, &renderer.values) &&
                       Same(first.FindSlotValues(other.slot), renderer.FindSlotValues(slot));
            });
            if (at == found.groups.end()) at = found.groups.insert(at, group);
            piece.groups.push_back(static_cast<int>(at - found.groups.begin()));
        }
    };
    for (const Ref<Object>& root : roots) {
        if (!root || !root->IsActive()) continue;
        root->ForEachInSubtree(
            [&](Object& object) {
                if (!object.IsActive()) return;
                for (Component* component : object.Components()) {
                    if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) take(*renderer);
                }
            },
            Search::ActiveOnly);
    }
    return found;
}

void MergedRenderers::Join(Found found) {
    // Must come before `pieces` is replaced: it clears the marks of the old parts, so that those
    // no longer in the list draw themselves again.
    Release();
    pieces = std::move(found.pieces);
    groups = std::move(found.groups);
    near = std::make_shared<Mesh>();
    far = std::make_shared<Mesh>();
    // Both levels get a slot for each group, so one group number serves either mesh.
    near->slots.resize(groups.size());
    far->slots.resize(groups.size());
    for (Piece& piece : pieces) {
        piece.renderer->merged = true;
        for (const auto& [level, merged] : {std::pair{piece.near.get(), near.get()}, {piece.far.get(), far.get()}}) {
            if (!level) continue;
            const auto first = static_cast<uint32_t>(merged->vertices.size());
            // Copies all vertices, even those of slots that aren't drawn, so that `Pose` can step
            // by whole meshes.
            merged->vertices.insert(merged->vertices.end(), level->vertices.begin(), level->vertices.end());
            for (size_t slot = 0; slot < std::min(level->slots.size(), piece.groups.size()); ++slot) {
                if (piece.groups[slot] < 0) continue;
                auto& joined = merged->slots[static_cast<size_t>(piece.groups[slot])];
                for (const uint32_t vertex : level->slots[slot]) joined.push_back(first + vertex);
            }
        }
    }
}

// Moves one level's vertices to where the parts are now, at most once until the level is marked
// stale again. A level nobody looks at costs nothing.
void MergedRenderers::Pose(Level level) {
    if (!stale[level]) return;
    stale[level] = false;
    Mesh& merged = level == kNear ? *near : *far;
    bool moved = false;
    size_t next = 0;
    for (Piece& piece : pieces) {
        const Mesh* source = level == kNear ? piece.near.get() : piece.far.get();
        if (!source) continue;
        const Mat4 placed = Placed(piece.renderer->GetObject());
        if (piece.placed[level] == placed) {
            // A part that hasn't moved keeps its vertices, but they must still be counted, or the
            // next part would overwrite them.
            next += source->vertices.size();
            continue;
        }
        moved = true;
        piece.placed[level] = placed;
        // Keeps normals upright on their surface under uneven scale: with x doubled, the direction
        // (1, 1, 0) becomes (0.5, 1, 0) and is then brought back to length 1.
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3(placed));
        for (const Vertex& vertex : source->vertices) {
            Vertex& out = merged.vertices[next++];
            out.position = Vec3(placed * glm::vec4(vertex.position, 1.f));
            out.normal = glm::normalize(turn * vertex.normal);
        }
    }
    // Without movement the version stays, and the graphics device can keep its copy.
    if (moved) merged.MarkChanged();
}

/// Composed down the tree from this object, so that a part that keeps its place in it keeps the same numbers.
Mat4 MergedRenderers::Placed(const Object& part) const {
    Mat4 placed(1.f);
    for (const Object* step = &part; step != &GetObject(); step = step->Parent()) {
        // The walk ran past the top of the tree, so the part isn't below this object and is placed
        // by way of world space.
        if (!step) return glm::inverse(GetObject().LocalToWorld()) * part.LocalToWorld();
        placed = math::Compose(step->LocalPosition(), step->LocalRotation(), step->LocalScale()) * placed;
    }
    return placed;
}

void MergedRenderers::Release() {
    for (const Piece& piece : pieces) {
        // The renderer may be gone by now, in which case there is no mark to clear.
        if (MeshRenderer* renderer = piece.renderer.Get()) renderer->merged = false;
    }
    pieces.clear();
}

/// Round the parts where they are now, in this object's space, which the merged meshes show once they are posed.
Bounds MergedRenderers::PartsBounds() const {
    Bounds bounds;
    for (const Piece& piece : pieces) {
        bounds.Encapsulate(piece.near->GetBounds().Transformed(Placed(piece.renderer->GetObject())));
    }
    return bounds;
}

void MergedRenderers::Submit(RenderQueue& queue) {
    if (!near || pieces.empty() || queue.pass != RenderPass::Picture) return;
    // A part switched off or gone since this frame's update, before this draw, leaves the picture at once. One switched
    // on since may have drawn itself in this frame already, and is taken at the next update.
    const auto off = [](const Piece& piece) {
        const MeshRenderer* renderer = piece.renderer.Get();
        return !renderer || !renderer->IsActiveAndEnabled();
    };
    if (std::ranges::any_of(pieces, off)) {
        // `Find` runs before `Join` lets go of the parts, so it still sees which ones are marked
        // as merged.
        Join(Find(true));
        // The fresh meshes hold unposed vertices, even if a level was already posed since the last
        // update.
        stale = {true, true};
        if (pieces.empty()) return;
    }
    const Mat4& world = GetObject().LocalToWorld();
    const Bounds bounds = PartsBounds().Transformed(world);
    if (!queue.Sees(bounds)) return;
    const float distance = queue.DetailDistance(bounds);
    for (size_t slot = 0; slot < groups.size(); ++slot) {
        // A group without a far level has an infinite distance and so stays near.
        const Level level = distance >= groups[slot].farDistance ? kFar : kNear;
        const Mesh& shown = level == kNear ? *near : *far;
        // Happens when no part of the group has a mesh at this level: the group then disappears at
        // that distance.
        if (shown.slots[slot].empty()) continue;
        // Its values equal those of the other parts in the group, as `Find` compared them.
        const MeshRenderer& first = *pieces[groups[slot].piece].renderer;
        Pose(level);
        queue.Add({.mesh = &shown,
                   .slot = slot,
                   .material = groups[slot].material.get(),
                   .world = &world,
                   .values = &first.values,
                   .slotValues = first.FindSlotValues(groups[slot].slot)},
                  bounds);
    }
}
