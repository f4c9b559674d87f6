/*
 * Declares the component behind the settings screen, with references to its tabs, choice buttons,
 * popups, sliders and links, which the scene may leave unset. A choice comes in through a bound
 * button or a public setter such as SetUnits, and the private fields hold the current values from
 * which the UI is redrawn. The prefsDirty flag links the setters to Flush, which closing the
 * screen relies on for storage.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/common/settings/SettingsEvents.h"
#include "game/common/settings/UnitsManager.h"

class Button;
class Label;
class Slider;

// The modes number from 0 in this order: Steering 0, Buttons 1, Gyro 2. A mode inserted before
// another shifts the numbers after it, which matters wherever a mode is kept as an int.
enum class ControlMode { Steering, Buttons, Gyro };

/// The settings screen. Its choices are device preferences, which reach storage when it closes; the volumes also go
/// into the progress record. Every control is optional.
class GarageSettingsManager : public Component, public SettingsEvents {
public:
    // Changing one of these strings orphans the choice that a device already holds under the old
    // one.
    static constexpr const char* kControlKey = "set.control";
    static constexpr const char* kDriftPanelKey = "set.panel";
    static constexpr const char* kFpsKey = "set.fps";

    Ref<Object> tabGameplay;
    Ref<Object> tabAccountLanguage;
    Ref<Object> tabSupport;
    Ref<Object> tabGraphics;
    Ref<Button> gameplayTabBtn;
    Ref<Button> accountLangTabBtn;
    Ref<Button> supportTabBtn;
    Ref<Button> graphicsTabBtn;

    Ref<Button> kphBtn;
    Ref<Button> mphBtn;
    Ref<Button> driftOffBtn;
    Ref<Button> driftOnBtn;
    Ref<Button> shadowsOnBtn;
    Ref<Button> shadowsOffBtn;
    Ref<Button> fpsOnBtn;
    Ref<Button> fpsOffBtn;
    Ref<Label> unitsLabel;
    // By default a selected button is black on white, and an unselected one is dark grey (0.35) on
    // light grey (0.65).
    Color selectedBG = Color::White();
    Color unselectedBG = Color::Gray(0.65f);
    Color selectedText = Color::Black();
    Color unselectedText = Color::Gray(0.35f);

    Ref<Button> editControlsBtn;
    Ref<Object> controlsPopup;
    Ref<Button> steeringBtn;
    Ref<Button> buttonsBtn;
    Ref<Button> gyroBtn;
    Ref<Button> closeControlsBtn;
    Ref<Label> currentControlText;
    Ref<Label> controlLabel;

    Ref<Button> editGraphicsBtn;
    Ref<Object> graphicsPopup;
    Ref<Button> closeGraphicsBtn;

    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;
    Ref<Label> musicValueText;
    Ref<Label> sfxValueText;

    /// These open the addresses in `Settings`.
    Ref<Button> terms;
    Ref<Button> policy;
    Ref<Button> rateUsBtn;
    Ref<Button> discordBtn;
    Ref<Button> instagramBtn;
    Ref<Button> tiktokBtn;
    Ref<Button> xBtn;

    /// 0 gameplay, 1 account and language, 2 support, 3 graphics.
    void SelectTab(int index);

    void SetUnits(Units value);
    void SetControl(ControlMode value);
    void SetDriftPoints(bool shown);
    void SetFps(bool shown);

    /// Saved, and in effect, at once.
    void SetShadows(bool on);

    /// Saves the preferences if this screen has changed any.
    void Flush();

    static void OpenURL(const std::string& address);

private:
    // Tells the shared slider handler which of the two volumes has moved.
    enum class Volume { Music, Effects };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void Bind(Button* button, std::function<void()> action);
    void BindChoices();
    void BindPopups();
    void BindLinks();

    void LoadPrefs();
    void SavePrefs();
    void SyncUI();
    void UpdateUnitsUI();
    void UpdateControlUI();
    void SetButtonVisual(Button* button, bool selected) const;
    void OnSlider(Volume volume);
    Routine AnimateSfxSlider(float target);

    // The initial values of a new screen, until a choice replaces them.
    ControlMode control = ControlMode::Buttons;
    Units units = Units::KMH;
    bool driftPoints = true;
    bool fps = true;
    bool loggedIn = false;
    // Tells Flush whether there is anything to save.
    bool prefsDirty = false;
    // Handle of the slider's running animation, kept so that it can be stopped.
    Job sfxAnimation;
};
