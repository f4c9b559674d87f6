/*
 * Casts a ray at the meshes of paintable textures and stamps the picture where it lands. PaintAt
 * turns a pixel into a ray for Paint, which checks the picture first, asks Cast for the nearest
 * hit and passes its texture point to the target's Stamp. Cast brings the ray into each mesh's own
 * space, tests its triangles with HitTriangle and compares the hits by world distance.
 */
#include "engine/render/paint/DecalPainter.h"

#include <utility>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/paint/PaintableTexture.h"
#include "engine/scene/Scene.h"

namespace {

/// How far along `direction` from `origin` it meets the triangle, from either side, and the weights of b and c there.
std::optional<Vec3> HitTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float kParallel = 1e-12f;
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 across = glm::cross(direction, ac);
    const float determinant = glm::dot(ab, across);
    // Near zero when the ray runs along the triangle's plane or the triangle has no area, where
    // the divisions below would blow up. Only the size is tested, so a hit from behind, with the
    // other sign, still counts.
    if (std::abs(determinant) < kParallel) return std::nullopt;
    const Vec3 fromA = origin - a;
    const float u = glm::dot(fromA, across) / determinant;
    if (u < 0.f || u > 1.f) return std::nullopt;
    const Vec3 up = glm::cross(fromA, ab);
    const float v = glm::dot(direction, up) / determinant;
    if (v < 0.f || u + v > 1.f) return std::nullopt;
    const float t = glm::dot(ac, up) / determinant;
    if (t < 0.f) return std::nullopt;
    return Vec3(t, u, v);
}

}  // namespace

void DecalPainter::SetupNewDecal(TexturePtr next) {
    picture = std::move(next);
}

bool DecalPainter::PaintAt(Vec2 pixel) {
    return camera && Paint(camera->ScreenToRay(pixel));
}

bool DecalPainter::Paint(const Ray& ray) {
    if (!picture || picture->IsTarget()) return false;
    const Image& image = picture->GetImage();
    if (image.Width() == 0 || image.Height() == 0) return false;
    const std::optional<Hit> hit = Cast(ray);
    if (!hit || !hit->painted) return false;
    // Keeps the picture's proportions: one of 64 by 32 at a width of 32 and a scale of 1 covers 32
    // by 16 texels.
    const float aspect = static_cast<float>(image.Height()) / static_cast<float>(image.Width());
    return hit->target->Stamp(image, hit->uv, angle, Vec2(scale.x, scale.y * aspect) * width);
}

std::optional<DecalPainter::Hit> DecalPainter::Cast(const Ray& ray) const {
    std::vector<PaintableTexture*> candidates;
    // A list whose entries have all expired is not empty, so it hits nothing instead of falling
    // back to the whole scene.
    if (targets.empty()) {
        candidates = scene::FindAll<PaintableTexture>();
    } else {
        for (const Ref<PaintableTexture>& target : targets) {
            if (target) candidates.push_back(target);
        }
    }
    std::optional<Hit> nearest;
    for (PaintableTexture* target : candidates) {
        if (!target->IsActiveAndEnabled()) continue;
        const auto* renderer = target->Get<MeshRenderer>();
        if (!renderer || !renderer->mesh) continue;
        const Mesh& mesh = *renderer->mesh;
        const Mat4& toWorld = renderer->GetObject().LocalToWorld();
        const Mat4 toLocal = glm::inverse(toWorld);
        const Vec3 origin(toLocal * Vec4(ray.origin, 1.f));
        // With w at 0 the translation is left out, as a direction has no place.
        const Vec3 direction(toLocal * Vec4(ray.direction, 0.f));
        for (size_t slotIndex = 0; slotIndex < mesh.slots.size(); ++slotIndex) {
            const std::vector<uint32_t>& slot = mesh.slots[slotIndex];
            for (size_t i = 0; i + 2 < slot.size(); i += 3) {
                const Vertex& a = mesh.vertices[slot[i]];
                const Vertex& b = mesh.vertices[slot[i + 1]];
                const Vertex& c = mesh.vertices[slot[i + 2]];
                const std::optional<Vec3> found = HitTriangle(origin, direction, a.position, b.position, c.position);
                if (!found) continue;
                const Vec3 point(toWorld * Vec4(origin + direction * found->x, 1.f));
                // Measured in the world, since a scaled object's local lengths cannot be compared
                // with another's or with `reach`.
                const float distance = glm::distance(point, ray.origin);
                if (distance > reach || (nearest && distance >= nearest->distance)) continue;
                const Vec2 uv = a.uv * (1.f - found->y - found->z) + b.uv * found->y + c.uv * found->z;
                // Triangles of other slots are kept as hits too, so that one in front blocks the
                // paint behind it.
                nearest = Hit{target, uv, distance, std::cmp_equal(slotIndex, target->slot)};
            }
        }
    }
    return nearest;
}
