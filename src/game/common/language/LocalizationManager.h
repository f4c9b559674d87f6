#pragma once

#include "engine/scene/Component.h"

/// Owns the selected language: restores it at start-up, switches it, and keeps the preference in step.
/// There is one for the whole run.
class LocalizationManager : public Component {
public:
    static constexpr const char* LangKey = "lang";
    static constexpr const char* GarageStringTable = "GarageSceneTable";
    static constexpr const char* SplashStringTable = "SplashSceneTable";

    /// With the new lower-case code, after the switch.
    Event<const std::string&> OnLanguageChanged;

    static LocalizationManager* Instance();

    /// A code that is no language of the game is still stored, but selects nothing.
    void SelectLanguage(std::string_view code);
    std::string CurrentLanguageCode() const;

    /// The text of `key` in the selected language, or else `fallback`.
    static std::string GetString(std::string_view table, std::string_view key, std::string_view fallback = {});

    /// What chooses between an English and an Arabic variant: the preference is "en". An absent one means Arabic.
    static bool PrefersEnglish();

    /// Early, so that the first scene is built up in the right language.
    int Priority() const override { return -400; }

private:
    void OnCreate() override;
    void HandleSelectedLocaleChanged();
};
