#include "engine/physics/detail/Seams.h"

namespace physics {
namespace {

constexpr float kProbeDistance = 0.05f;  ///< m beyond the edge, and above and below the surface
constexpr float kSameDirection = 0.9999f;
constexpr float kGentleFold = 0.8f;  ///< cosine of the sharpest fold that still counts as one surface

}  // namespace

// Probing when it matters spares a large map the slow search for each triangle's neighbours as it loads, and also
// covers the seams between separate colliders.
std::optional<Vec3> NormalAcrossSeam(const ColliderTree& tree, const RayHit& contact, Vec3 viewpoint) {
    Vec3 face = contact.collider->Proxy().TriangleNormal(contact.triangle);
    if (face == math::kZero || std::abs(math::Dot(face, contact.normal)) > kSameDirection) return std::nullopt;
    face *= math::Sign(math::Dot(face, viewpoint - contact.point));

    const Vec3 beyond = math::Normalize(math::ProjectOnPlane(contact.normal, face));
    const Sweep probe{{contact.point + (beyond + face) * kProbeDistance, -face}, 2.f * kProbeDistance};
    bool goesOn = false;
    tree.VisitAlong(probe, [&](Collider& collider) {
        if (goesOn || !collider.Proxy().solid) return;
        const auto hit = probe.Against(collider);
        goesOn = hit && math::Dot(hit->normal, face) > kGentleFold;
    });
    if (!goesOn) return std::nullopt;
    return face;
}

}  // namespace physics
