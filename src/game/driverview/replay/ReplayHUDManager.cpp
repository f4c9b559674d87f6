/*
 * Forwards the replay buttons to the scene's replay manager and shows the time that the manager
 * reports back. Pause and play meet in `SetPaused`, which keeps the flag, the button's picture and
 * the manager in step. The timer and the pause at the end of a replay arrive as events, heard
 * while the component is enabled.
 */
#include "game/driverview/replay/ReplayHUDManager.h"

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/EventHandler.h"
#include "game/driverview/replay/ReplayManager.h"

void ReplayHUDManager::SkipForward() {
    if (auto* manager = ReplayManager::Instance()) manager->Forward10Seconds();
}

void ReplayHUDManager::SkipBackward() {
    if (auto* manager = ReplayManager::Instance()) manager->Rewind10Seconds();
}

void ReplayHUDManager::ExitReplay() {
    if (auto* manager = ReplayManager::Instance()) manager->ExitReplay();
}

void ReplayHUDManager::ChangeCameraMode() {
    // The modulo leads from the last view back to the first, which needs the enum to count up from
    // 0 without gaps.
    currentCameraType = static_cast<ReplayCameraType>((static_cast<int>(currentCameraType) + 1) % kReplayCameraCount);
    EventHandler::OnReplayCameraChanged.Raise(currentCameraType);
}

void ReplayHUDManager::UpdateReplayTimer(float currentTime, float totalTime) {
    const std::pair seconds(math::ToInt(currentTime), math::ToInt(totalTime));
    // The exchange stores the new pair and compares the old one, so the text is rebuilt only when
    // a whole second changes. The empty optional equals no pair, so the first call sets it. 75 s
    // of 180 s reads "01:15 / 03:00".
    if (std::exchange(shownSeconds, seconds) != seconds) {
        const auto [now, total] = seconds;
        timerText->SetText(fmt::format("{:02}:{:02} / {:02}:{:02}", now / 60, now % 60, total / 60, total % 60));
    }
    // Set on every call, so the bar also moves between whole seconds.
    timerBarFiller->fillAmount = math::InverseLerp(0.f, totalTime, currentTime);
}

void ReplayHUDManager::OnEnable() {
    EventHandler::OnTimerUpdate.Add(*this, &ReplayHUDManager::UpdateReplayTimer);
    EventHandler::OnReplayPause.Add(*this, &ReplayHUDManager::PauseReplay);
    currentCameraType = ReplayCameraType::Chase;
    PauseReplay();
}

void ReplayHUDManager::OnDisable() {
    EventHandler::OnTimerUpdate.Remove(*this);
    EventHandler::OnReplayPause.Remove(*this);
}

void ReplayHUDManager::SetPaused(bool paused) {
    _paused = paused;
    pauseButtonImage->sprite = paused ? playSprite : pauseSprite;
    if (auto* manager = ReplayManager::Instance()) manager->ToggleReplay(!paused);
}
