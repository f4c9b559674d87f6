/*
 * Gives the vehicle code its shared helpers for searching an object tree, measuring its bounds,
 * applying torque, turning rotations and formatting time. Apart from the two run-wide telemetry
 * values, they keep no state between calls.
 */
#include "game/vehicle/Utility.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace Durvane::Utility {
namespace {

constexpr float kEmptyBoundsSize = 0.1f;

bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
    // `std::tolower` is undefined for negative values, hence the unsigned parameter.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return caseSensitive ? a == b : std::ranges::equal(a, b, {}, lower, lower);
}

template <class Part, class Measure>
Bounds BoundsOfAll(const Object& object, Measure measure) {
    const std::vector<Part*> parts = object.GetAllInChildren<Part>();
    if (parts.empty()) return Bounds::FromCenter(math::kZero, Vec3(kEmptyBoundsSize));
    Bounds bounds = std::invoke(measure, parts.front());
    for (Part* part : parts) {
        if (part->IsEnabled()) bounds.Encapsulate(std::invoke(measure, part));
    }
    return bounds;
}

}  // namespace

const float gravitySize = -physics::kGravity.y;

RunLocal<int> winIDs;
RunLocal<Color> textColor;

Object* findChild(const Object& parent, std::string_view name, bool caseSensitive) {
    Object* found = nullptr;
    for (Object* child : parent.Children()) {
        // A direct child returns at once, even if an earlier sibling's subtree already gave a
        // match. The parent itself is not tested.
        if (SameName(child->name, name, caseSensitive)) return child;
        if (Object* below = findChild(*child, name, caseSensitive)) found = below;
    }
    return found;
}

Bounds getBounds(const Object& object, bool useColliders) {
    return useColliders ? BoundsOfAll<Collider>(object, &Collider::GetBounds)
                        : BoundsOfAll<MeshRenderer>(object, &MeshRenderer::WorldBounds);
}

void addTorqueAtPosition(RigidBody& body, Vec3 position, Vec3 torque) {
    if (torque == math::kZero) return;
    // The pair adds up to the full torque if `arm` is a unit vector at right angles to it. For a
    // torque of 10 about z and an arm along x, the force is 5 along y on each side, and 2 * 5 * 1
    // = 10. A zero torque has no such direction.
    const Vec3 arm = math::Perpendicular(torque);
    const Vec3 force = 0.5f * math::Cross(torque, arm);
    body.AddForceAt(force, position + arm);
    body.AddForceAt(-force, position - arm);
}

void rotateQuat(Quat& rotation, Vec3 dv) {
    // This is a first-order step, so it holds for small angles; normalizing removes the growth in
    // length that the sum causes.
    rotation = math::Normalize(rotation + Quat(0.f, dv) * rotation * 0.5f);
}

std::string formatTime(float seconds) {
    // Minutes do not roll over into hours: 3725 s gives "62:05".
    const int whole = math::ToInt(seconds);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace Durvane::Utility
