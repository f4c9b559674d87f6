#pragma once

#include <vector>

#include "engine/scene/Component.h"

class MeshRenderer;

/// Fades the patch under a car to the strength listed for the number of tyres on the ground. A fade takes no new count.
class CarShadow : public Component {
public:
    static constexpr float kFadeTime = 0.2f;  ///< s
    static constexpr const char* kStrengthValue = "_ShadowStrength";

    struct TyreAlphaValues {
        int tireQty = 0;
        float alphavalue = 1.f;
    };

    /// The strength is the renderer's own value, a factor on the shared material's opacity; otherwise the renderer's
    /// material colour.
    bool secondShadow = true;
    std::vector<TyreAlphaValues> tyreAlphaValues;

    void UpdateCarShadow(int hitCount);
    bool IsFading() const { return transitioning; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    float Strength() const;
    void Apply(float strength);

    Ref<MeshRenderer> shadowRenderer;
    bool transitioning = false;
    float from = 1.f;
    float to = 1.f;
    float elapsed = 0.f;
};
