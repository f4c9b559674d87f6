/*
 * Runs the graphics popup, where the player picks a quality level and a texture level. Opening it
 * starts a routine that waits for the player record and then shows the stored levels. A pick
 * changes nothing but the panel's own fields and highlights until ApplyQualitySettings or
 * RestartGame writes the levels to the record. Applying also starts a second routine, which
 * changes the renderer over several frames and ends with the restart popup. Shadows bypass all
 * this: they go to the preferences and are announced by an event.
 */
#include "game/shell/settings/GraphicsSettingsPanel.h"

#include "engine/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/boot/DeviceAutoGraphics.h"
#include "game/shell/boot/MobilePerfBootstrap.h"
#include "game/shell/settings/SettingsGraphicsLocalizationHandler.h"
#include "game/shell/settings/ShadowsManager.h"

namespace {

constexpr int kFullTextures = 2;

}  // namespace

// Without both buttons the setting is neither stored nor announced. It is stored before the event
// is raised because ShadowsManager reads it back from the preferences in its handler.
void GraphicsSettingsPanel::SetShadows(bool on) {
    if (!shadowOnBtn || !shadowOffBtn) return;
    ShowAsSelected(shadowOnBtn->background, on);
    ShowAsSelected(shadowOffBtn->background, !on);
    Preferences::SetInt(MobilePerfBootstrap::kShadowsKey, on);
    Preferences::Save();
    EventHandler::OnShadowsUpdated.Raise();
}

void GraphicsSettingsPanel::ApplyQualitySettings() {
    const auto store = DataHandler::Instance();
    if (!store) return Log::Warning("[GraphicsSettingsPanel] DataHandler.Instance is null; cannot apply settings.");
    DeviceAutoGraphics::MarkUserChangedSettings();
    // The levels are stored before the routine starts, since the text of the restart popup is
    // built from the record.
    StoreLevels(*store);
    if (applyButton) applyButton->interactable = false;
    Start(ApplyExpensiveGraphicsChangesRoutine(qualityLevel, texturesLevel));
}

void GraphicsSettingsPanel::ResetToOptimal() {
    DeviceAutoGraphics::RedetectAndApply();
    LoadSettings();
    InviteRestart();
}

void GraphicsSettingsPanel::RestartApp() {
    Application::Restart();
}

// A missing store loses the selected levels, yet the popup closes all the same.
void GraphicsSettingsPanel::RestartGame() {
    if (const auto store = DataHandler::Instance()) {
        StoreLevels(*store);
    } else {
        Log::Warning("[GraphicsSettingsPanel] DataHandler.Instance is null; cannot save before restart.");
    }
    Cancel();
    GetObject().SetActive(false);
}

void GraphicsSettingsPanel::Cancel() {
    SetActive(restartPopup, false);
}

// This goes through the same setters as a click, so the shadow setting is written back and its
// event raised on each load. Select may enable the apply button on a reload, which is why the
// button is disabled last.
void GraphicsSettingsPanel::LoadSettings() {
    const auto store = DataHandler::Instance();
    if (!store) return;
    SetTexturesQuality(store->inGameData->texturesSettings);
    SetQualityLevel(store->inGameData->graphicsSettings);
    SetShadows(ShadowsManager::ShadowsOn());
    if (applyButton) applyButton->interactable = false;
}

void GraphicsSettingsPanel::OnEnable() {
    if (TopBarHUD* bar = TopBarHUD::I()) bar->HideHUD();
    loadRoutine = Start(LoadSettingsRoutine());
}

void GraphicsSettingsPanel::OnDisable() {
    if (TopBarHUD* bar = TopBarHUD::I()) bar->ShowHUD();
    loadRoutine.Stop();
}

Routine GraphicsSettingsPanel::LoadSettingsRoutine() {
    // The wait adds up the intervals, not the clock: with 0.1 s and 3 s that is about 30 tries.
    for (float waited = 0.f; !DataHandler::Instance() && waited < dataHandlerMaxWait;
         waited += dataHandlerRetryInterval) {
        co_await Seconds(dataHandlerRetryInterval);
    }
    if (!DataHandler::Instance()) {
        Log::Warning(
            "[GraphicsSettingsPanel] DataHandler.Instance never became available; leaving graphics panel UI in its "
            "current state.");
        co_return;
    }
    LoadSettings();
    // Set after the first load, so that filling in the stored levels does not count as a change by
    // the player.
    hasLoadedOnce = true;
}

// The levels are passed by value, so a pick made while this runs does not alter it. The frame
// breaks spread the costly steps, and a level of -1 skips its step.
Routine GraphicsSettingsPanel::ApplyExpensiveGraphicsChangesRoutine(int quality, int textures) {
    co_await NextFrame();
    if (quality >= 0) Quality::Current().level = quality;
    co_await NextFrame();
    if (quality >= 0) EventHandler::RaiseQualityChanged(quality);
    co_await NextFrame();
    // Texture level 2 gives a limit of 0, level 1 gives 1 and level 0 gives 2. A level above 2
    // would go negative, so it is held at 0.
    if (textures >= 0) Quality::Current().mipLimit = std::max(kFullTextures - textures, 0);
    co_await NextFrame();
    InviteRestart();
}

// Here selected refers to qualityLevel or texturesLevel. A level outside the list changes nothing:
// with three highlights, 3 and -1 are both ignored.
void GraphicsSettingsPanel::Select(const Highlights& highlights, int& selected, int level) {
    if (level < 0 || level >= std::ssize(highlights)) return;
    if (hasLoadedOnce && applyButton) applyButton->interactable = true;
    selected = level;
    for (int index = 0; index < std::ssize(highlights); ++index) ShowAsSelected(highlights[index], index == level);
}

void GraphicsSettingsPanel::ShowAsSelected(Picture* highlight, bool selected) const {
    if (!highlight) return;
    highlight->color.a = selected ? 1.f : 0.f;
    for (Label* label : highlight->GetObject().GetAllInChildren<Label>(Search::IncludeInactive)) {
        label->color = selected ? selectedText : unselectedText;
    }
}

// A level still at -1 leaves the stored one as it was, but the record is saved either way.
void GraphicsSettingsPanel::StoreLevels(DataHandler& store) const {
    if (qualityLevel >= 0) store.inGameData->graphicsSettings = qualityLevel;
    if (texturesLevel >= 0) store.inGameData->texturesSettings = texturesLevel;
    store.SaveData(true);
}

void GraphicsSettingsPanel::InviteRestart() {
    if (settingsGraphicsLocalizationHandler) settingsGraphicsLocalizationHandler->UpdateText();
    SetActive(restartPopup, true);
}
