#pragma once

#include "engine/scene/Component.h"

class RectTransform;

/// Sweeps a timing bar's needle back and forth across the whole bar, in the bar's coordinates. Disabled, it leaves
/// the needle where it is; enabled again, it starts from the left.
class NeedleSweep : public Component {
public:
    Ref<RectTransform> needle;
    Ref<RectTransform> bar;
    float crossingTime = 1.1f;  ///< s from one end to the other
    float inset = 10.f;         ///< of the ends, from the bar's edges

private:
    void OnEnable() override;
    void OnUpdate() override;

    float progress = 0.f;  ///< 0 to 2: out and back
};
