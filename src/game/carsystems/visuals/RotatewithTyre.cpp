/*
 * At start, stores the part's offset and rotation relative to the car's yaw; each late update
 * rebuilds its pose from the wheel's position, the current yaw and a steering angle measured from
 * the wheel's right axis. Spin about that axis leaves it unchanged, which is why the part does not
 * spin.
 */
#include "game/carsystems/visuals/RotatewithTyre.h"

#include "engine/math/Rotation.h"

namespace {

Quat Heading(const Object& car) {
    return math::AngleAxis(car.Angles().y, math::kUp);
}

}  // namespace

void RotatewithTyre::OnStart() {
    if (!tireTransform) {
        return Log::Error("[RotatewithTyre] tireTransform not assigned on {}.", GetObject().name);
    }
    wheelRotatingTransform = tireTransform->Parent();
    carRoot = wheelRotatingTransform ? wheelRotatingTransform->Parent() : nullptr;
    if (!wheelRotatingTransform || !carRoot) {
        // Both are cleared together, so OnLateUpdate leaves the part alone.
        wheelRotatingTransform = carRoot = nullptr;
        return Log::Error("[RotatewithTyre] Hierarchy too shallow on {}. Expected: CarRoot > 0LWheel > SM_tire.",
                          GetObject().name);
    }
    // Steering is not taken out here, so the wheel should point straight ahead when this runs.
    const Quat yaw0 = math::Inverse(Heading(*carRoot));
    initialOffsetFromWheel = yaw0 * (GetObject().Position() - wheelRotatingTransform->Position());
    initialRotationRelativeToYaw = yaw0 * GetObject().Rotation();
}

void RotatewithTyre::OnLateUpdate() {
    if (!wheelRotatingTransform || !carRoot) return;
    const Vec3 carUp = carRoot->Up();
    const Vec3 carRight = carRoot->Right();
    Vec3 r = wheelRotatingTransform->Right();
    // Removes the tilt along the car's up axis, such as camber, leaving the direction within the
    // car's floor plane. If almost nothing is left, the car's own right axis stands in and the
    // steering is zero.
    if (math::SqrLength(carUp) > 0.f) r -= carUp * math::Dot(r, carUp);
    r = math::SqrLength(r) < 0.000001f ? carRight : math::Normalize(r);
    // The cross product along up gives the sine and the dot product the cosine, so the angle is
    // signed: a wheel turned 20 degrees about up yields 20.
    const float steer = glm::degrees(std::atan2(math::Dot(math::Cross(carRight, r), carUp), math::Dot(carRight, r)));
    const Quat q = Heading(*carRoot) * math::AngleAxis(steer, math::kUp);
    GetObject().SetPosition(wheelRotatingTransform->Position() + q * initialOffsetFromWheel);
    GetObject().SetRotation(q * initialRotationRelativeToYaw);
}
