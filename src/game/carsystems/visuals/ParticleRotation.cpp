/*
 * Adds a time-scaled turn each update and copies the tyre's local position, so both objects need
 * the same parent; without a tyre it only spins.
 */
#include "game/carsystems/visuals/ParticleRotation.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Time.h"

void ParticleRotation::OnUpdate() {
    Object& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() *
                            math::AngleAxis(rotationMultiplier * Time::Delta(), math::kForward));
    if (tireTransform) object.SetLocalPosition(tireTransform->LocalPosition() + Vec3(xOffset, 0.f, 0.f));
}
