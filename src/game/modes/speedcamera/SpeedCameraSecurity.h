#pragma once

#include "engine/scene/Component.h"

/// A trigger across the road at a camera post. A car tagged "Player" that drives through it has its speed checked by
/// the points service, and one that comes at the camera at the limit or faster sets off the flash.
class SpeedCameraSecurity : public Component {
public:
    static constexpr float kFlashCooldown = 2.f;  ///< s of game time

    Ref<Object> cameraTransform;  ///< the head, facing the oncoming cars; the trigger itself when unset
    float speedLimit = 100.f;     ///< km/h from which it flashes
    float faceAngleDot = 0.7f;    ///< least cosine between the head's forward axis and the way to the car
    bool flash = false;           ///< flashed less than `kFlashCooldown` ago

    void ResetFlash();

private:
    void OnTriggerEnter(Collider& other) override;
    void TryFlash(const Object& car);
};
