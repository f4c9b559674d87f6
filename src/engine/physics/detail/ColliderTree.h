#pragma once

#include "engine/physics/detail/Narrowphase.h"

namespace physics {

/// Finds colliders by their bounds, for queries and triggers. Visitors must not change the tree.
class ColliderTree {
public:
    void Insert(Collider& collider);
    void Remove(Collider& collider);
    /// Call when the bounds of an inserted collider have changed.
    void Update(Collider& collider);

    template <class Visit>
    void VisitWithin(const Bounds& bounds, Visit visit) const {
        const btDbvtVolume volume = VolumeOf(bounds);
        const auto touches = [&](const btDbvtVolume& other) { return Intersect(volume, other); };
        if (tree.m_root) Walk(*tree.m_root, touches, visit);
    }

    template <class Visit>
    void VisitAlong(const Sweep& sweep, Visit visit) const {
        const Vec3 reach = sweep.Reach();
        const Vec3 end = sweep.ray.PointAt(sweep.length);
        const btDbvtVolume swept =
            VolumeOf({glm::min(sweep.ray.origin, end) - reach, glm::max(sweep.ray.origin, end) + reach});
        const auto touches = [&](const btDbvtVolume& other) {
            if (!Intersect(swept, other)) return false;
            return sweep.length < kShortSweep ||
                   Bounds{FromBullet(other.Mins()) - reach, FromBullet(other.Maxs()) + reach}.Hit(sweep.ray);
        };
        if (tree.m_root) Walk(*tree.m_root, touches, visit);
    }

private:
    /// Up to this length in metres, the box around a sweep is tight enough.
    static constexpr float kShortSweep = 4.f;

    static btDbvtVolume VolumeOf(const Bounds& bounds) {
        return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max));
    }

    /// Bullet's own walks allocate a stack on each call.
    template <class Touches, class Visit>
    static void Walk(const btDbvtNode& node, const Touches& touches, Visit& visit) {
        if (!touches(node.volume)) return;
        if (node.isleaf()) return visit(*static_cast<Collider*>(node.data));
        Walk(*node.childs[0], touches, visit);
        Walk(*node.childs[1], touches, visit);
    }

    btDbvt tree;
};

}  // namespace physics
