/*
 * Puts labels into the font of the selected language after a language change, after a scene load
 * and on request. Each trigger restarts a single routine that scans all labels over a number of
 * frames, so labels created shortly afterwards are caught too. The static text writers set the
 * font at once for the label they are given, and still write the text when no switcher exists.
 */
#include "game/common/language/LocaleFontSwitcher.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/text/Language.h"
#include "engine/text/Script.h"
#include "engine/ui/Label.h"

namespace {

Ref<LocaleFontSwitcher> instance;

}  // namespace

void LocaleLockAlignment::OnCreate() {
    if (auto* label = Get<Label>()) label->LeftToRight();
}

LocaleFontSwitcher* LocaleFontSwitcher::Instance() {
    return instance;
}

void LocaleFontSwitcher::ReapplyNow() {
    if (instance) instance->RestartApplyRoutine();
}

void LocaleFontSwitcher::ApplyLocalizedText(Label* label, Caption text) {
    if (!label) return;
    if (instance) label->format.font = instance->SelectedFont();
    label->format.direction = TextDirection::Automatic;
    label->SetText(std::move(text));
}

void LocaleFontSwitcher::ApplyLeftToRightText(Label* label, Caption text) {
    if (!label) return;
    if (instance) label->format.font = instance->englishFont;
    label->format.direction = TextDirection::LeftToRight;
    label->SetText(std::move(text));
}

bool LocaleFontSwitcher::IsArabicLocaleSelected() {
    return language::Selected() == language::kArabic;
}

bool LocaleFontSwitcher::ContainsArabic(std::string_view text) {
    return script::ContainsArabic(text);
}

void LocaleFontSwitcher::OnCreate() {
    // A later copy, such as one in a reloaded scene, destroys its object and leaves the first in
    // charge.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void LocaleFontSwitcher::OnEnable() {
    language::OnChanged().Add(*this, &LocaleFontSwitcher::RestartApplyRoutine);
    scene::OnLoaded.Add(*this, [this](const std::string&) { RestartApplyRoutine(); });
    RestartApplyRoutine();
}

void LocaleFontSwitcher::OnDisable() {
    language::OnChanged().Remove(*this);
    scene::OnLoaded.Remove(*this);
    applyRoutine.Stop();
}

void LocaleFontSwitcher::RestartApplyRoutine() {
    if (!IsActiveAndEnabled()) return;
    // Stopping the former scan first keeps two from running side by side.
    applyRoutine.Stop();
    applyRoutine = Start(ApplyWithRescans());
}

Routine LocaleFontSwitcher::ApplyWithRescans() {
    // The bound is inclusive: 20 gives 21 scans, one per frame, and 0 or less still gives two.
    for (int scan = 0; scan <= std::max(rescanFramesAfterSceneLoad, 1); ++scan) {
        const Font font = SelectedFont();
        for (Label* label : scene::FindAll<Label>(Search::IncludeInactive)) {
            if (label->format.font != font && !label->Get<LocaleNoSwitch>()) label->format.font = font;
        }
        co_await NextFrame();
    }
}

Font LocaleFontSwitcher::SelectedFont() const {
    return IsArabicLocaleSelected() ? arabicFont : englishFont;
}
