#pragma once

#include "engine/scene/Component.h"
#include "game/modes/tires/scoring/ExplosiveTiresTuningSO.h"

class SafeArea;

/// Scores the tire challenge: every hit point of rear-tire wear and every pop earns points, more the farther the car is
/// from the nearest safe area, and pops in quick succession make a combo.
class TireExplosionChallenge : public Component {
public:
    ExplosiveTiresTuningPtr tuning;  ///< without it nothing scores
    Ref<Object> carRoot;             ///< where wear is scored and the HUD's multiplier measured

    float multiplierHudRefreshSeconds = 0.1f;     ///< s of unscaled time
    float multiplierPositionRefreshMeters = 5.f;  ///< m

    /// Ready before the widgets that look for it.
    int Priority() const override { return -100; }

    /// One rear tire popped there.
    void ReportPop(Vec3 popWorldPos);
    /// The rear tires lost this many hit points in one step.
    void ReportDamage(int hpDelta);

    /// 0 at a safe area, up to `maxDistanceMultiplier` at 1000 m; 0 without tuning or safe areas.
    float DistanceMultiplier(Vec3 from) const;
    /// At `carRoot`, computed again once the car has moved 5 m or 0.1 s have passed.
    float CurrentDistanceMultiplier();
    float MaxDistanceMultiplier() const { return tuning ? tuning->maxDistanceMultiplier : 0.f; }
    /// Warns once when the asset is missing.
    bool HasTuning();

private:
    void OnCreate() override;
    void OnStart() override;
    Vec3 CarPosition() const;

    std::vector<Ref<SafeArea>> _safeAreas;
    float _lastPopTime = -999.f;
    int _comboChain = 0;
    bool warnedMissingTuning = false;
    float _cachedDistanceMultiplier = 0.f;
    double _nextDistanceMultiplierRefreshTime = 0.0;
    Vec3 _lastMultiplierSamplePosition{};
    bool _hasCachedDistanceMultiplier = false;
};
