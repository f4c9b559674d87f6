#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class MeshRenderer;

/// A puff of smoke around a tyre that the car's `Effects` fades in while the wheel smokes. It rolls about its right
/// axis and keeps beside the tyre it follows.
class WheelClousAlphaController : public Component {
public:
    static constexpr float kFadeTime = 0.5f;  ///< s
    static constexpr float kOnAlpha = 0.25f;

    float rotationSpeed = 50.f;  ///< degrees a second
    float xOffset = 0.f;         ///< m beside the tyre
    Ref<Object> tyrePosition;    ///< without it the cloud does nothing

    void TransitionCloud(bool status);
    /// Taken and left alone: the cloud shows the same however hard the tyre slides.
    void SetIntensity(float /*slipAmount*/) {}
    void EnableObject();
    void DisableObject();

    bool IsWanted() const { return _internalStatus; }
    float Alpha() const { return alpha; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void WriteAlpha(float value);

    Ref<MeshRenderer> _renderer;
    Tween fade;
    float alpha = 0.f;
    bool _canEnable = true;
    bool _internalStatus = true;
};
