/*
 * Connects the garage's settings screen to the stored preferences and the player's sound volumes.
 * Each choice button runs a setter that ignores an unchanged value, and otherwise stores it and
 * redraws the buttons. Stored values are marked dirty and saved together by `Flush`, when the
 * screen closes, the application pauses or the shadows change. Volumes take another path:
 * `OnSlider` writes them to the player's record, the preferences and the sound manager.
 */
#include "game/shell/settings/GarageSettingsManager.h"

#include "engine/Application.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/audio/SoundManager.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/boot/MobilePerfBootstrap.h"
#include "game/shell/settings/ShadowsManager.h"

namespace {

constexpr const char* kLoggedKey = "set.logged";
constexpr float kSliderAnimationTime = 0.4f;  // s

void ShowPercent(Label* label, float fraction) {
    // The fraction is rounded to a whole percent: 0.756 shows as 76.
    if (label) label->SetText(std::to_string(math::RoundToInt(fraction * 100.f)));
}

void ShowVolume(Slider* slider, Label* label, float volume) {
    // Setting the value without notifying keeps a mere display from running `OnSlider` and
    // overwriting the saved volume. The volume is mapped to the slider's range: 0.5 on a slider
    // from 0 to 10 stands at 5.
    if (slider) slider->SetValueWithoutNotify(math::Lerp(slider->minValue, slider->maxValue, volume));
    ShowPercent(label, volume);
}

}  // namespace

void GarageSettingsManager::SelectTab(int index) {
    // The order gives the tabs their indices and must match the button list in `BindChoices`.
    const std::pair<Button*, Object*> tabs[] = {{gameplayTabBtn, tabGameplay},
                                                {accountLangTabBtn, tabAccountLanguage},
                                                {supportTabBtn, tabSupport},
                                                {graphicsTabBtn, tabGraphics}};
    for (int tab = 0; const auto& [button, content] : tabs) {
        // An index outside 0 to 3 matches no tab and would hide them all.
        const bool chosen = tab++ == index;
        SetActive(content, chosen);
        if (button) ui::ShowTabAsChosen(*button, chosen);
    }
}

void GarageSettingsManager::SetUnits(Units value) {
    // The exchange stores the new value and returns the old one, so pressing the chosen button
    // again writes nothing.
    if (std::exchange(units, value) == value) return;
    SavePrefs();
    UpdateUnitsUI();
}

void GarageSettingsManager::SetControl(ControlMode value) {
    if (std::exchange(control, value) == value) return;
    SavePrefs();
    UpdateControlUI();
}

void GarageSettingsManager::SetDriftPoints(bool shown) {
    if (std::exchange(driftPoints, shown) == shown) return;
    SavePrefs();
    UpdateUnitsUI();
    // Listeners are called last, when the field and the preference already hold the new value.
    DriftPointsChanged.Raise(shown);
}

void GarageSettingsManager::SetFps(bool shown) {
    if (std::exchange(fps, shown) == shown) return;
    SavePrefs();
    UpdateUnitsUI();
    FPSChanged.Raise(shown);
}

void GarageSettingsManager::SetShadows(bool on) {
    // Shadows have no field here; the current state is asked of `ShadowsManager`, because the
    // graphics popup can change it too.
    if (ShadowsManager::ShadowsOn() == on) return;
    Preferences::SetInt(MobilePerfBootstrap::kShadowsKey, on);
    SavePrefs();
    Flush();
    MobilePerfBootstrap::ReapplyRuntimeClamps();
    // This also redraws the shadow buttons of this screen, through the handler added in
    // `OnCreate`, so no direct call is needed.
    EventHandler::OnShadowsUpdated.Raise();
}

void GarageSettingsManager::Flush() {
    // Saving is skipped when nothing has changed since the last save, so calls from several places
    // cost little.
    if (std::exchange(prefsDirty, false)) Preferences::Save();
}

void GarageSettingsManager::OpenURL(const std::string& address) {
    // A link that is not configured leaves its button without effect.
    if (!address.empty()) platform::OpenUrl(address);
}

void GarageSettingsManager::OnCreate() {
    BindChoices();
    BindPopups();
    BindLinks();
    // The graphics popup changes the shadows too.
    EventHandler::OnShadowsUpdated.Add(*this, &GarageSettingsManager::UpdateUnitsUI);
    // Loading comes before `SyncUI`, which draws the fields that are loaded here.
    LoadPrefs();
    SyncUI();
    SelectTab(0);
}

void GarageSettingsManager::OnEnable() {
    // An animation from an earlier opening is stopped, so that two of them do not move the slider
    // at once.
    sfxAnimation.Stop();
    if (const PlayerData* player = SavedData::TryGetPlayerData()) sfxAnimation = Start(AnimateSfxSlider(player->sfx));
}

void GarageSettingsManager::OnDisable() {
    Flush();
    // The slider goes back to 0, from where the next opening animates it. This changes the
    // display, not the saved volume.
    ShowVolume(sfxSlider, sfxValueText, 0.f);
}

void GarageSettingsManager::OnApplicationPause(bool paused) {
    // A mobile system may end a paused application without another call, so unsaved changes are
    // written now.
    if (paused) Flush();
}

void GarageSettingsManager::Bind(Button* button, std::function<void()> action) {
    if (button) button->onClick.Add(*this, std::move(action));
}

void GarageSettingsManager::BindChoices() {
    for (int tab = 0; Button * button : {gameplayTabBtn, accountLangTabBtn, supportTabBtn, graphicsTabBtn}) {
        // Each handler copies its own index; the counter itself is gone when the loop ends.
        Bind(button, [this, index = tab++] { SelectTab(index); });
    }
    Bind(kphBtn, [this] { SetUnits(Units::KMH); });
    Bind(mphBtn, [this] { SetUnits(Units::MPH); });
    for (const bool on : {true, false}) {
        Bind(on ? driftOnBtn : driftOffBtn, [this, on] { SetDriftPoints(on); });
        Bind(on ? fpsOnBtn : fpsOffBtn, [this, on] { SetFps(on); });
        Bind(on ? shadowsOnBtn : shadowsOffBtn, [this, on] { SetShadows(on); });
    }
    if (musicSlider) musicSlider->onValueChanged.Add(*this, [this](float) { OnSlider(Volume::Music); });
    if (sfxSlider) sfxSlider->onValueChanged.Add(*this, [this](float) { OnSlider(Volume::Effects); });
}

void GarageSettingsManager::BindPopups() {
    Bind(editControlsBtn, [this] { SetActive(controlsPopup, true); });
    Bind(closeControlsBtn, [this] { SetActive(controlsPopup, false); });
    for (int index = 0; Button * button : {steeringBtn, buttonsBtn, gyroBtn}) {
        // The button order must follow the values of `ControlMode`, as the position is cast to the
        // mode. The popup closes even if the chosen mode was already set.
        Bind(button, [this, mode = static_cast<ControlMode>(index++)] {
            SetControl(mode);
            SetActive(controlsPopup, false);
        });
    }
    Bind(editGraphicsBtn, [this] { SetActive(graphicsPopup, true); });
    Bind(closeGraphicsBtn, [this] { SetActive(graphicsPopup, false); });
}

void GarageSettingsManager::BindLinks() {
    const Settings& settings = Settings::Current();
    // The package id is added just to a configured address; otherwise the string would hold the
    // bare id and pass the empty check in `OpenURL`.
    const std::string storePage = settings.storePageUrl.empty() ? "" : settings.storePageUrl + Application::kPackageId;
    const std::pair<Button*, std::string> links[] = {{terms, settings.termsUrl},
                                                     {policy, settings.privacyUrl},
                                                     {discordBtn, settings.discordUrl},
                                                     {instagramBtn, settings.instagramUrl},
                                                     {tiktokBtn, settings.tiktokUrl},
                                                     {xBtn, settings.xUrl},
                                                     {rateUsBtn, storePage}};
    // The address is copied into the handler, because the list is local and gone before any button
    // is pressed.
    for (const auto& [button, address] : links) Bind(button, [address] { OpenURL(address); });
}

void GarageSettingsManager::LoadPrefs() {
    const int storedControl = Preferences::GetInt(kControlKey, -1);
    // The default of -1 fails this check, as does a number past the last mode, and the field keeps
    // its value. `UpdateControlUI` uses the mode as an array index, so it must stay in range.
    if (storedControl >= 0 && storedControl <= static_cast<int>(ControlMode::Gyro)) {
        control = static_cast<ControlMode>(storedControl);
    }
    units = UnitsManager::IsMPH() ? Units::MPH : Units::KMH;
    // A missing key gives back the field's own default. Of the stored numbers, 1 means on and
    // every other one off.
    driftPoints = Preferences::GetInt(kDriftPanelKey, driftPoints) == 1;
    fps = Preferences::GetInt(kFpsKey, fps) == 1;
    loggedIn = Preferences::GetInt(kLoggedKey) == 1;
    // The fields now equal what is stored, so there is nothing to save.
    prefsDirty = false;
}

// Writes all the choices at once, whichever one changed, and leaves the saving to `Flush`.
void GarageSettingsManager::SavePrefs() {
    Preferences::SetInt(kControlKey, static_cast<int>(control));
    Preferences::SetInt(UnitsManager::kUnitsKey, static_cast<int>(units));
    Preferences::SetInt(kDriftPanelKey, driftPoints);
    Preferences::SetInt(kFpsKey, fps);
    Preferences::SetInt(kLoggedKey, loggedIn);
    prefsDirty = true;
}

void GarageSettingsManager::SyncUI() {
    // The effects slider is left out, since `OnEnable` animates it to its volume.
    if (const PlayerData* player = SavedData::TryGetPlayerData())
        ShowVolume(musicSlider, musicValueText, player->music);
    UpdateUnitsUI();
    UpdateControlUI();
}

void GarageSettingsManager::UpdateUnitsUI() {
    const auto showPair = [this](Button* onButton, Button* offButton, bool on) {
        SetButtonVisual(onButton, on);
        SetButtonVisual(offButton, !on);
    };
    // One button of each pair shows as selected and the other as not. Every pair is redrawn, so
    // one method serves all the setters.
    showPair(mphBtn, kphBtn, units == Units::MPH);
    showPair(driftOnBtn, driftOffBtn, driftPoints);
    showPair(fpsOnBtn, fpsOffBtn, fps);
    showPair(shadowsOnBtn, shadowsOffBtn, ShadowsManager::ShadowsOn());
    if (unitsLabel) unitsLabel->SetText(units == Units::MPH ? "MPH" : "KM/H");
}

void GarageSettingsManager::UpdateControlUI() {
    constexpr const char* kNames[] = {"Steering", "Buttons", "Gyro"};
    const int current = static_cast<int>(control);
    for (Label* label : {currentControlText, controlLabel}) {
        if (label) label->SetText(kNames[current]);
    }
    for (int index = 0; Button * button : {steeringBtn, buttonsBtn, gyroBtn}) {
        const bool chosen = index++ == current;
        if (button) ui::ShowTabAsChosen(*button, chosen);
    }
}

void GarageSettingsManager::SetButtonVisual(Button* button, bool selected) const {
    if (!button) return;
    // The selected button stays pressable too; the setters ignore a repeated choice.
    button->interactable = true;
    if (button->background) button->background->color = selected ? selectedBG : unselectedBG;
    for (Label* label : button->GetObject().GetAllInChildren<Label>(Search::IncludeInactive)) {
        label->color = selected ? selectedText : unselectedText;
    }
}

void GarageSettingsManager::OnSlider(Volume volume) {
    const bool music = volume == Volume::Music;
    // A player who drags the slider takes it over from the opening animation, which would
    // otherwise pull it away in the next frame. The animation does not notify, so it does not stop
    // itself here.
    if (!music) sfxAnimation.Stop();
    // The slider is set whenever this runs, because the handler was added to an existing one.
    const float value = (music ? musicSlider : sfxSlider)->NormalizedValue();
    ShowPercent(music ? musicValueText : sfxValueText, value);

    PlayerData* player = SavedData::TryGetPlayerData();
    // Without a player record the percentage still follows the slider, but no volume is stored or
    // applied.
    if (!player || math::Approximately(value, music ? player->music : player->sfx)) return;
    (music ? player->music : player->sfx) = value;
    Preferences::SetFloat(music ? player->musicKey : player->sfxKey, value);
    // A drag can raise many changes, so they are just marked here and saved once by `Flush`.
    prefsDirty = true;
    if (SoundManager* sound = SoundManager::Instance())
        music ? sound->SetMusicVolume(value) : sound->SetSfxVolume(value);
}

Routine GarageSettingsManager::AnimateSfxSlider(float target) {
    for (float elapsed = 0.f; elapsed < kSliderAnimationTime;) {
        // Unscaled time keeps the slider moving even when game time is stopped.
        elapsed += Time::UnscaledDelta();
        // The clamp makes the last step land on the target: for 0.8, an elapsed 0.1 s shows 0.2,
        // and 0.45 s shows 0.8, not 0.9.
        ShowVolume(sfxSlider, sfxValueText, target * math::Clamp01(elapsed / kSliderAnimationTime));
        co_await NextFrame();
    }
}
