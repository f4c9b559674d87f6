#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource;
class CanvasGroup;
class Label;
class RectTransform;

/// Decides what the tire challenge shows and plays when a tire pops or wears: popups, camera shakes, one-shot sounds
/// and, when a combo reaches a milestone, the large "COMBO" banner.
class TireFXManager : public Component {
public:
    Ref<RectTransform> tireScoreStartPoint;
    Ref<RectTransform> tirehealthStartPoint;
    Ref<RectTransform> tirePopStartPoint;
    Ref<RectTransform> comboStartPoint;

    Ref<RectTransform> bigComboRoot;
    Ref<Label> bigComboLabel;
    Ref<CanvasGroup> bigComboGroup;
    float bigComboDuration = 1.f;  ///< s of unscaled time
    Vec3 bigComboStartScale{0.4f, 0.4f, 1.f};
    Vec3 bigComboEndScale{1.1f, 1.1f, 1.f};
    std::vector<int> comboMilestones{3, 5, 10};

    float popShakeMagnitude = 0.35f;
    float popShakeDuration = 0.18f;  ///< s
    float bigComboExtraShake = 0.5f;

    Ref<AudioSource> sfxSource;
    AudioClipPtr tirePopClip;
    AudioClipPtr comboMilestoneClip;
    AudioClipPtr damageClip;

    bool useSlowMoOnBigCombo = false;
    float slowMoScale = 0.4f;
    float slowMoDuration = 0.3f;  ///< s of real time

    static TireFXManager* Instance();

    /// After each scored pop.
    void OnTirePop(int combo, int scoreGain);
    /// After each wear step that took hit points.
    void OnDamageTick(int damage);

    bool IsMilestone(int combo) const;
    void ShowBigCombo(int combo);
    void PlayOneShot(const AudioClipPtr& clip);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Routine SlowMoPulse();
    Routine BigComboRoutine(int combo);

    Job bigComboRoutine;
};
