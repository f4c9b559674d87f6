/*
 * Hooks click sounds onto a single button, onto the buttons below an object, or onto those that a
 * search finds. The first two play their own clip through SoundManager, the last plays the
 * standard click through AudioManager, and without that manager a click is silent.
 */
#include "game/audio/ButtonSounds.h"

#include "engine/ui/widgets/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"

namespace {

constexpr float kButtonSearchDelay = 1.5f;  ///< s

}  // namespace

void UIButtonSfx::PlayClickSfx() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(clickClip, pitch);
}

void UIButtonSfx::OnCreate() {
    if (auto* button = Get<Button>()) button->onClick.Add(*this, &UIButtonSfx::PlayClickSfx);
}

void UIButtonSfxGroup::PlayClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(clickClip, pitch);
}

void UIButtonSfxGroup::OnCreate() {
    // Inactive ones are included so that buttons on panels still closed at creation get the sound
    // too.
    for (Button* button : GetObject().GetAllInChildren<Button>(Search::IncludeInactive)) {
        button->onClick.Add(*this, &UIButtonSfxGroup::PlayClick);
        buttons.push_back(button);
    }
}

void UIButtonSfxGroup::OnDestroy() {
    for (Button* button : buttons) {
        if (button) button->onClick.Clear();
    }
}

void ClickSoundPlayer::CheckForButtons() {
    for (Button* button : scene::FindAll<Button>()) {
        if (std::ranges::find(allSceneButtons, button, &Ref<Button>::Get) != allSceneButtons.end()) continue;
        allSceneButtons.push_back(button);
    }
    for (Button* button : allSceneButtons) {
        if (!button) continue;
        // Removing first keeps one listener per button; a button known from an earlier search
        // would otherwise sound twice.
        button->onClick.Remove(*this);
        button->onClick.Add(*this, &ClickSoundPlayer::PlayClickSound);
    }
}

void ClickSoundPlayer::PlayClickSound() {
    if (const auto audio = AudioManager::TryGetExisting()) audio->PlayButtonClickSound();
}

void ClickSoundPlayer::OnEnable() {
    CallAfter(kButtonSearchDelay, [this] { CheckForButtons(); });
}

void ClickSoundPlayer::OnDisable() {
    // A search still pending would hook the buttons again after the component was disabled.
    CancelCalls();
    for (Button* button : std::exchange(allSceneButtons, {})) {
        if (button) button->onClick.Remove(*this);
    }
}
