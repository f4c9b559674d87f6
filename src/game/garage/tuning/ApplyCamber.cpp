/*
 * Poses a car model's wheels from camber and flange values given per axle. `OnCreate` has to run
 * first, since it finds the wheels, their resting places and the vehicle, if there is one. `Lean`
 * and `Space` then either hand the values to the vehicle's axles for drawing or turn and move the
 * wheel objects themselves.
 */
#include "game/garage/tuning/ApplyCamber.h"

#include "engine/math/Rotation.h"
#include "game/vehicle/Vehicle.h"

void ApplyCamber::OnCreate() {
    const std::pair<Ref<Object>*, const char*> wheels[] = {
        {&FLTire, "0LWheel"}, {&FRTire, "0RWheel"}, {&RLTire, "1LWheel"}, {&RRTire, "1RWheel"}};
    for (int i = 0; i < 4; ++i) {
        Ref<Object>& wheel = *wheels[i].first;
        if (!wheel) wheel = GetObject().Find(wheels[i].second);
        // Read once, before a flange moves the wheel, so that `Space` can work from it and
        // repeated calls do not add up.
        if (wheel) startX[i] = wheel->LocalPosition().x;
    }
    vehicle = Get<Durvane::Vehicle>();
}

void ApplyCamber::ApplyAll(float frontCamber, float rearCamber, float frontFlange, float rearFlange) {
    ApplyCamberOnFrontTire(frontCamber);
    ApplyCamberOnBackTires(rearCamber);
    ApplyFlengeOnFrontTire(frontFlange);
    ApplyFlengeOnBackTires(rearFlange);
}

void ApplyCamber::Lean(int axle, float degrees) {
    if (vehicle) {
        if (Durvane::Axle* pair = vehicle->getAxle(axle))
            pair->mWheelLeft.mLookCamber = pair->mWheelRight.mLookCamber = degrees;
        return;
    }
    // The wheels of a model without a simulation are posed here alone.
    const std::array<Object*, 2> wheels =
        axle == 0 ? std::array<Object*, 2>{FLTire, FRTire} : std::array<Object*, 2>{RLTire, RRTire};
    for (int side = 0; side < 2; ++side) {
        if (!wheels[side]) continue;
        Vec3 angles = wheels[side]->LocalAngles();
        // Left and right mirror each other: 5 degrees give -5 on the left wheel and 5 on the
        // right.
        angles.z = side == 0 ? -degrees : degrees;
        wheels[side]->SetLocalAngles(angles);
    }
}

void ApplyCamber::Space(int axle, float flange) {
    // The lowest flange, -5, gives 0, and so does anything below it; flange 0 gives (0 + 5) *
    // 0.005 = 0.025 m.
    const float outwards = std::max(flange - kNoFlange, 0.f) * kFlangeStep;
    if (vehicle) {
        if (Durvane::Axle* pair = vehicle->getAxle(axle))
            pair->mWheelLeft.mLookOffset = pair->mWheelRight.mLookOffset = outwards;
        return;
    }
    const std::array<Object*, 2> wheels =
        axle == 0 ? std::array<Object*, 2>{FLTire, FRTire} : std::array<Object*, 2>{RLTire, RRTire};
    for (int side = 0; side < 2; ++side) {
        if (!wheels[side]) continue;
        Vec3 position = wheels[side]->LocalPosition();
        position.x = startX[axle * 2 + side] + (side == 0 ? -outwards : outwards);
        wheels[side]->SetLocalPosition(position);
    }
}
