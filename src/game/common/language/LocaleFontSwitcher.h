#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Caption.h"
#include "engine/text/Font.h"

class Label;

/// Keeps the font of its object's label, whatever the language. Number plates carry it.
class LocaleNoSwitch : public Component {};

/// Keeps its object's label aligned as it is in English, whatever the language.
class LocaleLockAlignment : public Component {
private:
    void OnCreate() override;
};

/// Keeps every label in the font of the selected language. Labels shape and align themselves.
/// There is one for the whole run.
class LocaleFontSwitcher : public Component {
public:
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    /// For how many frames after a scene load or a switch it looks for labels, as panels keep appearing.
    int rescanFramesAfterSceneLoad = 20;

    static LocaleFontSwitcher* Instance();

    /// After building panels at run time.
    static void ReapplyNow();

    /// Writes a run-time text in the language's font. A missing label is skipped.
    static void ApplyLocalizedText(Label* label, Caption text);

    /// For text that must never be mirrored, such as an e-mail address.
    static void ApplyLeftToRightText(Label* label, Caption text);

    static bool IsArabicLocaleSelected();
    static bool ContainsArabic(std::string_view text);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void RestartApplyRoutine();
    Routine ApplyWithRescans();
    Font SelectedFont() const;

    Job applyRoutine;
};
