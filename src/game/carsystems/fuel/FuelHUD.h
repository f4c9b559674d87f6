#pragma once

#include <climits>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class FuelSystem;
class Label;
class Picture;

/// The fuel gauge of the driving screen, its low-fuel warning, and the ways on once the tank runs dry: a paid move to
/// the fuel station, a wait for half a tank, an advert for a full one, or the garage. It finds the player's own car.
/// Keep it on an object that stays active while the game is paused: the wait runs on through a pause.
class FuelHUD : public Component {
public:
    Ref<FuelSystem> fuelSystem;
    bool autoBindFuel = true;  ///< look for the player's tank until one is found

    Ref<Picture> fuelFill;
    Ref<Label> currentFuelText;
    Ref<Label> totalFuelText;
    Ref<CanvasGroup> pulseGroup;
    Ref<CanvasGroup> lowFuelHint;
    float lowFuelThresholdLiters = 10.f;  ///< l, at or below which the warning shows
    float pulseSpeed = 3.f;               ///< rad/s of the pulse
    AudioClipPtr lowFuelBeep;
    float lowFuelBeepInterval = 2.f;  ///< s

    Ref<Button> refuelButton;  ///< a free refill
    bool showRefuelButton = false;
    float refuelCooldown = 1.5f;  ///< s
    AudioClipPtr refuelSfx;

    Ref<Object> outOfFuelParent;
    Ref<Object> outOfFuelPanel;  ///< the choices
    Ref<Button> btnRespawn;
    Ref<Button> btnWait;
    Ref<Button> btnWatchAd;
    Ref<Button> btnGarage;
    Ref<Object> waitPanel;
    Ref<Label> waitText;
    float waitSeconds = 10.f;
    int respawnGoldCost = 100;
    Ref<Object> respawnPoint;  ///< where a paid move puts the car
    std::string respawnPointTag = "FuelRespawnPoint";

    void BindFuel(FuelSystem* tank);
    void UnbindFuel();

    void OnRefuelPressed();
    void DoRespawn();
    void DoWait();
    void DoWatchAd();
    void DoGotoGarage();

    bool IsWaiting() const { return waitCR.IsRunning(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ResolveRespawnPoint();
    FuelSystem* FindPlayersTank() const;
    void Subscribe();
    void HandleFuelChanged(float liters, float normalized);
    void HandleLowFuel();
    void HandleLowFuelCleared();
    void UpdateFuelBarAndText(float liters, float normalized);
    void SetRefuelInteractable(bool on);
    void ShowOutOfFuel();
    void HideOutOfFuel();
    /// Hides the countdown, and brings the choices back if the tank is still dry.
    void EndWait();

    Routine BeepLoop();
    Routine RefuelCooldown();
    Routine WaitCountdown();

    Job lowFuelBeepCR;
    Job refuelCooldownCR;
    Job waitCR;
    bool subscribed = false;
    bool wasEmpty = false;
    bool lowFromEvent = false;
    bool respawnAvailable = false;
    int lastCurrentFuelText = INT_MIN;
    int lastTotalFuelText = INT_MIN;
    float lastFuelFill = -1.f;
    bool hasRefuelInteractable = false;
    bool lastRefuelInteractable = false;
};
