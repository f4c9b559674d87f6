#pragma once

#include "engine/scene/Component.h"
#include "game/common/DriveSession.h"

class AudioListener;
class Button;
class GameManager;
class GameNetworkManager;

/// The menu of a driving scene: pausing, the settings, and the way back to the garage.
class UIManager : public Component, public DriveMenu {
public:
    Ref<Button> pauseBtn;
    Ref<Button> resumeBtn;
    Ref<Button> settingsBtn;
    Ref<Button> settingsCloseBtn;
    Ref<Button> backBtn;  ///< wired by the scene
    Ref<Object> pausePanel;
    Ref<Object> settingsPanel;
    Ref<Object> globalChatUI;
    Ref<AudioListener> cam1AudioListener;
    Ref<AudioListener> cam2AudioListener;
    Ref<AudioListener> tpsAudioListener;  ///< of the on-foot camera
    Ref<GameManager> gameManager;
    Ref<GameNetworkManager> gameNetworkManager;  ///< in the tire challenge

    /// In a room the game keeps running under the pause panel, but not under the settings.
    void PauseOpen();
    void PauseClose();
    void SettingsOpen();
    void SettingsClose();
    Object* PausePanel() const override { return pausePanel; }
    void FreezeTime() override;

    void TogglePauseButton(bool state);
    void DisablePauseButton() { TogglePauseButton(false); }
    void EnablePauseButton() { TogglePauseButton(true); }

    /// Ends the drive, in a room or not, or the tire challenge's match, by way of the results.
    void LeaveRoom() override;

    /// These leave without results or rewards.
    void BackToGarage() override;
    void BackToGarageNoAd();
    void LoadGarageScene();
    Routine BackToGarageRoutine();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetListening(bool on);
    Routine LeaveRoomRoutine();
};
