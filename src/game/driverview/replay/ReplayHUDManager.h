#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/driverview/replay/ReplayCameraType.h"

class Label;
class Picture;

/// The controls of the instant replay. Each time they appear, the replay is paused and the views start over.
class ReplayHUDManager : public Component {
public:
    Sprite pauseSprite;
    Sprite playSprite;
    Ref<Picture> pauseButtonImage;
    Ref<Label> timerText;
    Ref<Picture> timerBarFiller;

    void TogglePausePlay() { SetPaused(!_paused); }
    void PauseReplay() { SetPaused(true); }
    void SkipForward();
    void SkipBackward();
    void ExitReplay();
    void ChangeCameraMode();
    /// In seconds.
    void UpdateReplayTimer(float currentTime, float totalTime);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetPaused(bool paused);

    bool _paused = true;
    ReplayCameraType currentCameraType = ReplayCameraType::Chase;
    std::optional<std::pair<int, int>> shownSeconds;
};
