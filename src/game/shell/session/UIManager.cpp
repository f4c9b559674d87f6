/*
 * Drives the pause and settings panels and the ways out of a driving scene. Opening a panel mutes
 * the listeners and may stop time, and closing it undoes both. `LeaveRoom` passes through the
 * results of the match or the drive, whereas the garage routines load the garage directly. Leaving
 * a room is a timed wait, so a silent server cannot hold the player in the scene.
 */
#include "game/shell/session/UIManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/SceneNames.h"
#include "game/common/SessionResult.h"
#include "game/common/loading/PADLoader.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerSession.h"
#include "game/shell/session/GameManager.h"

namespace {

constexpr float kLeaveTimeout = 5.f;         ///< s
constexpr float kGarageDelay = 0.2f;         ///< s
constexpr float kDelayWithoutResults = 1.f;  ///< s
constexpr int kMostLeavingXP = 4;

/// Forgets and leaves the room; the wait ends with the server's confirmation, or without it after a while.
Wait LeaveCurrentRoom() {
    MultiplayerSession::Clear();
    rooms::Client& client = rooms::Client::Get();
    if (client.InRoom()) client.LeaveRoom(false);
    const double deadline = Time::Unscaled() + kLeaveTimeout;
    // The deadline is captured by value because this function returns before the wait is over. The
    // client is the shared instance, so a reference to it does.
    return Until([&client, deadline] { return !client.InRoom() || Time::Unscaled() >= deadline; });
}

}  // namespace

void UIManager::PauseOpen() {
    SetActive(pausePanel, true);
    SetListening(false);
    if (gameManager) gameManager->HideControls();
    if (gameNetworkManager) gameNetworkManager->HideControls();
    if (!*LobbyManager::isMultiplayer) FreezeTime();
}

void UIManager::PauseClose() {
    SetListening(true);
    SetActive(pausePanel, false);
    // Time is set running in every case, which changes nothing in a room, where the pause did not
    // stop it.
    Time::SetScale(1);
    if (gameManager) gameManager->ShowControls();
    if (gameNetworkManager) gameNetworkManager->ShowControls();
}

void UIManager::SettingsOpen() {
    SetListening(false);
    SetActive(settingsPanel, true);
    FreezeTime();
}

void UIManager::SettingsClose() {
    SetListening(true);
    SetActive(settingsPanel, false);
    Time::SetScale(1);
}

void UIManager::FreezeTime() {
    Time::SetScale(0);
}

void UIManager::TogglePauseButton(bool state) {
    if (pauseBtn) pauseBtn->SetVisible(state);
}

void UIManager::LeaveRoom() {
    if (gameNetworkManager) {
        // The match pays what it has scored so far, through its results.
        SetListening(true);
        Time::SetScale(1);
        return gameNetworkManager->EndMatchNow();
    }
    Start(LeaveRoomRoutine());
}

void UIManager::BackToGarage() {
    Start(BackToGarageRoutine());
}

void UIManager::BackToGarageNoAd() {
    // Without an overlay in the scene nothing happens here, unlike in `LoadGarageScene`, which has
    // a second loader to fall back on.
    if (auto* overlay = scene::Find<SceneLoadingManager>()) overlay->SHowLoading(SceneNames::kGarage);
}

void UIManager::LoadGarageScene() {
    // The overlay is preferred, and the loader is used when there is none.
    if (auto* overlay = SceneLoadingManager::Instance()) return overlay->SHowLoading(SceneNames::kGarage);
    if (const auto loader = PADLoader::Instance()) loader->LoadScene(SceneNames::kGarage);
}

Routine UIManager::BackToGarageRoutine() {
    Time::SetScale(1);
    // Outside a room the wait is skipped. In a room the routine goes on after the timeout even if
    // the server has not confirmed.
    if (*LobbyManager::isMultiplayer && rooms::Client::Get().InRoom()) co_await LeaveCurrentRoom();
    co_await RealSeconds(kGarageDelay);
    LoadGarageScene();
}

Routine UIManager::LeaveRoomRoutine() {
    Time::SetScale(1);
    co_await LeaveCurrentRoom();
    if (rooms::Client::Get().InRoom()) Log::Warning("[UIManager] Leaving the room timed out. Going on to the garage.");

    const SkarvelPointManager* points = SkarvelPointManager::Instance();
    if (gameManager && points) {
        SessionResult result = points->DriveResult();
        // The random amount is capped by what the drive earned: a draw of 3 with 2 XP earned pays
        // 2, and a drive without XP pays 0.
        result.xpBase = std::min(Random::Shared().Range(1, kMostLeavingXP + 1), result.xpBase);
        // This does nothing if the drive has already ended or has no results screen, so
        // `postGameOpen` is read afterwards to see whether the results took over.
        gameManager->EndSession(std::move(result));
        // The results lead on to the garage; a drive that has already paid goes there directly.
        if (gameManager && gameManager->postGameOpen) co_return;
    }
    Time::SetScale(1);
    co_await Seconds(kDelayWithoutResults);
    co_await BackToGarageRoutine();
}

void UIManager::OnCreate() {
    // Buttons that the scene leaves unset are skipped.
    const auto wire = [this](Button* button, void (UIManager::*action)()) {
        if (button) button->onClick.Add(*this, action);
    };
    wire(pauseBtn, &UIManager::PauseOpen);
    wire(resumeBtn, &UIManager::PauseClose);
    wire(settingsBtn, &UIManager::SettingsOpen);
    wire(settingsCloseBtn, &UIManager::SettingsClose);
}

void UIManager::OnEnable() {
    SetActive(globalChatUI, LobbyManager::isMultiplayer);
    // A replay hides the pause button from its start to its exit. These events outlive the scene's
    // menu, so `OnDisable` takes the handlers off again.
    EventHandler::OnReplayStart.Add(*this, &UIManager::DisablePauseButton);
    EventHandler::OnReplayExit.Add(*this, &UIManager::EnablePauseButton);
    EventHandler::OnControlsToggle.Add(*this, &UIManager::TogglePauseButton);
}

void UIManager::OnDisable() {
    EventHandler::OnReplayStart.Remove(*this);
    EventHandler::OnReplayExit.Remove(*this);
    EventHandler::OnControlsToggle.Remove(*this);
}

void UIManager::SetListening(bool on) {
    // All three are switched together, because whichever camera is active may carry the one being
    // heard.
    for (AudioListener* listener : {cam1AudioListener, cam2AudioListener, tpsAudioListener}) {
        if (listener) listener->SetEnabled(on);
    }
}
