#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Button;
class DataHandler;
class Picture;
class SettingsGraphicsLocalizationHandler;

/// The graphics popup. The two levels wait for the apply button; the shadows change at once.
class GraphicsSettingsPanel : public Component {
public:
    /// The highlight of each level, in level order. It is on the level's button.
    std::vector<Ref<Picture>> qualitySettings;
    std::vector<Ref<Picture>> textureSettings;
    Ref<Button> shadowOnBtn;
    Ref<Button> shadowOffBtn;
    Ref<Button> applyButton;
    Ref<Object> restartPopup;
    Ref<SettingsGraphicsLocalizationHandler> settingsGraphicsLocalizationHandler;
    Color selectedText = Color::Black();
    Color unselectedText = Color::Gray(0.35f);

    float dataHandlerRetryInterval = 0.1f;  ///< s
    float dataHandlerMaxWait = 3.f;         ///< s

    void SetQualityLevel(int level) { Select(qualitySettings, qualityLevel, level); }
    void SetTexturesQuality(int level) { Select(textureSettings, texturesLevel, level); }
    void SetShadows(bool on);
    void ApplyQualitySettings();

    /// Goes back to the preset that suits the device.
    void ResetToOptimal();
    void RestartApp();

    /// Saves the selected levels and closes the popup, without restarting.
    void RestartGame();
    void Cancel();
    void LoadSettings();

private:
    using Highlights = std::vector<Ref<Picture>>;

    void OnEnable() override;
    void OnDisable() override;

    Routine LoadSettingsRoutine();
    Routine ApplyExpensiveGraphicsChangesRoutine(int quality, int textures);
    void Select(const Highlights& highlights, int& selected, int level);
    void ShowAsSelected(Picture* highlight, bool selected) const;
    void StoreLevels(DataHandler& store) const;
    void InviteRestart();

    /// -1 until a level of the list is selected.
    int qualityLevel = -1;
    int texturesLevel = -1;
    bool hasLoadedOnce = false;
    Job loadRoutine;
};
