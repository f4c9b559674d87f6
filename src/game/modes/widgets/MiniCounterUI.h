#pragma once

#include <limits>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Label;
class Picture;
class SkarvelPointManager;

/// The combo counter of the driving HUD: it fades in as a drift begins, counts the combo and its multiplier on a
/// plate whose colour climbs with the multiplier, and fades out when the drift ends or is lost.
class MiniCounterUI : public Component {
public:
    static constexpr float kHiddenScale = 0.9f;
    static constexpr float kPulseHalf = 0.08f;  ///< s out and as long back

    Ref<CanvasGroup> cg;
    Ref<Label> comboText;
    Ref<Label> multiplierText;
    Ref<Picture> background;     ///< optional
    float fadeDuration = 0.25f;  ///< s
    Vec3 visibleScale{1.f, 1.f, 1.f};
    Vec3 pulseScale{1.08f, 1.08f, 1.08f};

    void OnDriftStart();
    void OnDriftUpdate(float comboPoints, int multiplier);
    void OnDriftStop();
    void OnComboReset();
    void HideImmediate();
    void StartVisible() { FadeTo(1.f); }
    void StartFadeOut() { FadeTo(0.f); }

    /// 0 blue below x2, 1 orange to x3, 2 red from x4.
    static int ColorTier(int multiplier);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void FadeTo(float alpha);
    Routine Fade(float target);
    Routine Pulse();
    void SetPlateScale(Vec3 scale) const;
    Vec3 PlateScale() const;

    Ref<SkarvelPointManager> manager;
    Job fadeRoutine;
    Job pulseRoutine;
    int _lastComboShown = std::numeric_limits<int>::min();
    int _lastMultiplierShown = std::numeric_limits<int>::min();
    int _lastBgColorTier = -1;
    bool driftOpen = false;  ///< a drift began and has not ended; the idle hide alone is no trick
};
