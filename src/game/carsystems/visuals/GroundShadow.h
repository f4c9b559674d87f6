#pragma once

#include "engine/scene/Component.h"

/// Keeps its object, the dark patch under a car, flat on the ground while the body above it pitches and rolls.
class GroundShadow : public Component {
public:
    float reach = 3.f;  ///< m of air under the car beyond which there is no patch

private:
    void OnLateUpdate() override;
};
