#include "engine/physics/detail/ColliderTree.h"

namespace physics {
namespace {

/// Metres that a leaf is larger than its collider, so that a moving one is not re-inserted at every step.
constexpr float kMovingSlack = 1.f;
constexpr float kRestingSlack = 0.01f;

}  // namespace

void ColliderTree::Insert(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    proxy.leaf = tree.insert(VolumeOf(proxy.bounds.Expanded(kRestingSlack)), &collider);
}

void ColliderTree::Remove(Collider& collider) {
    if (btDbvtNode* leaf = std::exchange(collider.Proxy().leaf, nullptr)) tree.remove(leaf);
}

void ColliderTree::Update(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    btDbvtVolume volume = VolumeOf(proxy.bounds);
    if (proxy.leaf) tree.update(proxy.leaf, volume, kMovingSlack);
}

}  // namespace physics
