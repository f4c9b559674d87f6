/*
 * Lays pictures on meshes by cutting out the triangles that lie in each projector's box and giving
 * them texture coordinates. In the picture pass, `Submit` calls `Refit`, which gathers the
 * projectors and targets and compares them with those of the last fit. Only a difference leads to
 * `Fit`, which rebuilds the mesh and, when the pictures differ, the atlas that they share. The
 * result is kept in the surface's space and goes to the queue as one item.
 */
#include "engine/render/DecalProjector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace {

/// How far the decal floats off the surface it lies on, against flicker.
constexpr float kLift = 0.003f;

// The three are carried together so that a cut made in the box also gives the point and normal on
// the surface, with no transform back.
struct Corner {
    Vec3 box;     ///< in the projector's space
    Vec3 place;   ///< in the surface's space
    Vec3 normal;  ///< in the surface's space
};

// The mixed normal is no longer of unit length; `Fit` normalises it when it writes the vertex.
Corner Mix(const Corner& a, const Corner& b, float t) {
    return {glm::mix(a.box, b.box, t), glm::mix(a.place, b.place, t), glm::mix(a.normal, b.normal, t)};
}

/// Keeps the part of a convex polygon where `box[axis] * sign <= limit`.
void ClipTo(std::vector<Corner>& polygon, std::vector<Corner>& scratch, int axis, float sign, float limit) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % polygon.size()];
        const float da = a.box[axis] * sign - limit;
        const float db = b.box[axis] * sign - limit;
        if (da <= 0.f) scratch.push_back(a);
        // An edge that crosses the limit adds the crossing point. From 0.2 to 1.0 with a limit of
        // 0.5, da is -0.3 and db is 0.5, so t is 0.375 and the new corner lies at 0.5. As the two
        // are on different sides, da - db cannot be zero.
        if ((da <= 0.f) != (db <= 0.f)) scratch.push_back(Mix(a, b, da / (da - db)));
    }
    // The result ends up in `polygon`, and both vectors keep their memory for the next cut.
    polygon.swap(scratch);
}

Mat4 LocalMatrix(const Object& object) {
    Mat4 local = glm::translate(Mat4{1.f}, object.LocalPosition()) * glm::mat4_cast(object.LocalRotation());
    return glm::scale(local, object.LocalScale());
}

}  // namespace

void DecalProjector::SetSize(Vec3 next) {
    size = next;
    ++version;
}

void DecalProjector::SetMaterial(MaterialPtr next) {
    material = std::move(next);
    // `Refit` compares the picture but not the colour, so for a new material with the same picture
    // this count is what brings on a new fit.
    ++version;
}

Mat4 DecalSurface::PoseBelow(const Object& object) const {
    // Built from the local poses, so that a car that drives on keeps the very same numbers and fits nothing again.
    Mat4 pose{1.f};
    // Each parent is multiplied on the left: a sticker on a door of the surface gets door *
    // sticker. The surface's own pose is not included, and for the surface itself the result is
    // the identity.
    for (const Object* at = &object; at && at != &GetObject(); at = at->Parent()) pose = LocalMatrix(*at) * pose;
    return pose;
}

void DecalSurface::Refit() {
    std::vector<DecalProjector*> projectors;
    for (DecalProjector* projector : GetObject().GetAllInChildren<DecalProjector>()) {
        // `Fit` depends on this filter, as it follows the material and texture without a check and
        // divides by the width and height.
        if (projector->IsEnabled() && projector->material && projector->material->texture &&
            !projector->material->texture->IsTarget() && projector->size.x > 0.f && projector->size.y > 0.f)
            projectors.push_back(projector);
    }
    std::vector<Source> sources;
    for (const DecalProjector* projector : projectors) {
        const std::shared_ptr<const Texture> picture = projector->material->texture;
        sources.push_back({projector, projector->Version(), PoseBelow(projector->GetObject()), projector->size, picture,
                           picture->Version()});
    }
    std::vector<Target> fitted;
    for (const Ref<MeshRenderer>& target : targets) {
        if (const MeshRenderer* renderer = target.Get(); renderer && renderer->mesh)
            fitted.push_back({renderer, renderer->mesh->Version(), PoseBelow(renderer->GetObject())});
    }
    // The comparison is exact, and order counts. When nothing differs, the mesh and atlas of the
    // last fit are used as they are.
    if (sources == fittedSources && fitted == fittedTargets) return;
    fittedSources = std::move(sources);
    fittedTargets = std::move(fitted);
    Fit(projectors);
}

void DecalSurface::Fit(const std::vector<DecalProjector*>& projectors) {
    mesh.Clear();
    // One cell of the atlas for each picture, however many projectors show it.
    std::vector<const Texture*> pictures;
    for (const DecalProjector* projector : projectors) {
        const Texture* picture = projector->material->texture.get();
        if (std::ranges::find(pictures, picture) == pictures.end()) pictures.push_back(picture);
    }
    if (pictures.empty()) {
        // The emptied mesh has to be announced too, or the old decals could stay. The atlas is
        // kept and serves again if the same pictures return.
        mesh.MarkChanged();
        return;
    }
    // The grid is nearly square: 5 pictures give 3 columns and 2 rows, and picture 4 sits in
    // column 1 of row 1, counted from 0.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pictures.size()))));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    // Holding the textures keeps them alive, so a new one cannot turn up at an old address and
    // pass for the same picture.
    std::vector<std::pair<std::shared_ptr<const Texture>, uint32_t>> cells;
    for (const Texture* picture : pictures) cells.emplace_back(picture->shared_from_this(), picture->Version());
    // A sticker that only moves keeps the atlas.
    if (cells != atlasCells || !atlas) {
        Image painted(columns * cellSize, rows * cellSize);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Image& picture = pictures[i]->GetImage();
            // An empty picture leaves its cell clear but still takes it up, so that the cell
            // numbers used below stay right.
            if (picture.Width() <= 0 || picture.Height() <= 0) continue;
            // A clear pixel round each cell keeps its neighbours from bleeding in.
            painted.Paste(picture.Resized(cellSize - 2, cellSize - 2), static_cast<int>(i) % columns * cellSize + 1,
                          static_cast<int>(i) / columns * cellSize + 1);
        }
        atlas = Texture::Create(std::move(painted), {.mipmaps = true});
        atlasCells = std::move(cells);
        // All decals share this one copy of `look`, which is why each projector's colour goes into
        // the vertices instead.
        Material next = look;
        next.texture = atlas;
        atlasLook = Material::Create(std::move(next));
    }
    const TexturePtr& texture = atlas;

    std::vector<Corner> polygon;
    std::vector<Corner> scratch;
    std::vector<uint32_t>& triangles = mesh.slots.at(0);
    for (const DecalProjector* projector : projectors) {
        const size_t cell = std::ranges::find(pictures, projector->material->texture.get()) - pictures.begin();
        // The same cell and inset as in the painting above; the two must change together. If
        // `cellSize` were 256, cell 4 of 3 columns would start at 257, 257 and measure 254 each
        // way.
        const Rect uv = texture->UvRect(static_cast<int>(cell) % columns * cellSize + 1,
                                        static_cast<int>(cell) / columns * cellSize + 1, cellSize - 2, cellSize - 2);
        const Vec3 half = projector->size * 0.5f;
        // Both poses are relative to the surface, so this leads from its space into the box
        // without the world matrix.
        const Mat4 toBox = glm::inverse(PoseBelow(projector->GetObject()));
        const Pixel tint = Pixel::From(projector->material->color);

        for (const Ref<MeshRenderer>& target : targets) {
            const MeshRenderer* renderer = target.Get();
            if (!renderer || !renderer->mesh) continue;
            const Mat4 toSurface = PoseBelow(renderer->GetObject());
            const Mat4 targetToBox = toBox * toSurface;
            // The inverse transpose keeps normals at right angles to their faces when a target is
            // scaled unevenly.
            const glm::mat3 normalToSurface = glm::transpose(glm::inverse(glm::mat3(toSurface)));
            const Mesh& source = *renderer->mesh;
            for (const std::vector<uint32_t>& slot : source.slots) {
                for (size_t i = 0; i + 2 < slot.size(); i += 3) {
                    polygon.clear();
                    for (size_t k = 0; k < 3; ++k) {
                        const Vertex& vertex = source.vertices[slot[i + k]];
                        polygon.push_back({Vec3(targetToBox * Vec4(vertex.position, 1.f)),
                                           Vec3(toSurface * Vec4(vertex.position, 1.f)),
                                           normalToSurface * vertex.normal});
                    }
                    // Only faces turned towards the projector, which looks along +z.
                    const Vec3 facing = math::Cross(polygon[1].box - polygon[0].box, polygon[2].box - polygon[0].box);
                    // A face seen edge-on gives 0 and is dropped too, as the picture would only
                    // smear along it.
                    if (facing.z >= 0.f) continue;
                    for (int axis = 0; axis < 3 && !polygon.empty(); ++axis) {
                        // Six cuts, two for each axis. Each adds at most one corner to a convex
                        // polygon, so a triangle ends with no more than nine.
                        ClipTo(polygon, scratch, axis, 1.f, half[axis]);
                        if (!polygon.empty()) ClipTo(polygon, scratch, axis, -1.f, half[axis]);
                    }
                    if (polygon.size() < 3) continue;
                    const auto first = static_cast<uint32_t>(mesh.vertices.size());
                    for (const Corner& corner : polygon) {
                        const Vec3 normal = math::NormalizeOr(corner.normal, math::kUp);
                        // Runs from 0 to 1 across the box: with a width of 2, x = -1 gives 0 and x
                        // = 0.5 gives 0.75. The clipping has already kept x within half the width,
                        // so u cannot reach into another cell.
                        const float u = corner.box.x / projector->size.x + 0.5f;
                        const float v = corner.box.y / projector->size.y + 0.5f;
                        mesh.vertices.push_back({.position = corner.place + normal * kLift,
                                                 .normal = normal,
                                                 .uv = {uv.x + u * uv.width, uv.y + v * uv.height},
                                                 .color = tint});
                    }
                    for (uint32_t k = 1; k + 1 < polygon.size(); ++k) {
                        // A fan from the first corner is enough for a convex polygon: five corners
                        // give 0-1-2, 0-2-3 and 0-3-4. Clipping kept the order of the corners, so
                        // the winding is that of the source triangle.
                        triangles.insert(triangles.end(), {first, first + k, first + k + 1});
                    }
                }
            }
        }
    }
    mesh.MarkChanged();
}

void DecalSurface::Submit(RenderQueue& queue) {
    if (queue.pass != RenderPass::Picture) return;
    // Comes before the tests below, as it may fill or empty the mesh that they look at.
    Refit();
    if (DrawCount() == 0) return;
    const Bounds bounds = mesh.GetBounds().Transformed(GetObject().LocalToWorld());
    if (!queue.Sees(bounds)) return;
    // The item takes pointers to the mesh, the material and the matrix, so these must outlive it.
    // A surface that moves needs only its new world matrix, not a new fit.
    queue.Add({.mesh = &mesh, .material = atlasLook.get(), .world = &GetObject().LocalToWorld()}, bounds);
}
