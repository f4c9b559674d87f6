#pragma once

#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/modes/tandem/TandemScoringSystem.h"

class CanvasGroup;
class Label;

namespace TandemMode {

/// The chase's figures: the distance to the ghost in its zone's colour, the zone's multiplier, the attempt's score, a
/// warning when the player is ahead or too far back, and a red flash when they touch the ghost. A label is rewritten
/// only when what it shows changes.
class TandemHUD : public Component {
public:
    /// Builds the labels on the mode's canvas.
    void Init(Object& canvasParent);
    void UpdateScoring(const TandemScoringSystem::ScoringResult& result, float totalScore);
    void ShowCollisionWarning();

private:
    void OnDestroy() override;

    Routine Flash();
    Routine FadeOutWarning();

    Ref<Label> _distanceText;
    Ref<Label> _multiplierText;
    Ref<Label> _scoreText;
    Ref<Label> _warningText;
    Ref<CanvasGroup> _collisionFlash;
    Job _flashRoutine;
    Job _warningFadeRoutine;
    float _lastMultiplier = -1.f;
    bool _lastWarningState = false;
    int _lastDistanceQ = std::numeric_limits<int>::min();
    int _lastScoreShown = std::numeric_limits<int>::min();
    int _lastDistanceZone = -1;
};

}  // namespace TandemMode
