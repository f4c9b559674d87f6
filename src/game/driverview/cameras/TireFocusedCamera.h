#pragma once

#include "engine/scene/Component.h"

/// Keeps its object beside a tyre, looking at it.
class TireFocusedCamera : public Component {
public:
    Ref<Object> tireTransform;
    Vec3 positionOffset = math::kZero;  ///< m, in world axes

private:
    void OnUpdate() override {
        if (!tireTransform) return;
        GetObject().SetPosition(tireTransform->Position() + positionOffset);
        GetObject().LookAt(tireTransform->Position());
    }
};
