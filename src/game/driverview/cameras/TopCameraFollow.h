#pragma once

#include "engine/scene/Component.h"

/// Keeps its object above a target. It looks from where it was a frame ago, which tilts it along the target's way.
class TopCameraFollow : public Component {
public:
    Ref<Object> target;
    Vec3 distance = math::kZero;  ///< m; only the height counts
    bool _cameraEnabled = false;

    void EnableCamera() { _cameraEnabled = true; }
    void DisableCamera() { _cameraEnabled = false; }

private:
    void OnUpdate() override {
        if (!_cameraEnabled || !target) return;
        GetObject().LookAt(target->Position());
        GetObject().SetPosition(target->Position() + math::kUp * distance.y);
    }
};
