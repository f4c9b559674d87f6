/*
 * Shows one player's microphone state in a voice list and lets a click change it. Bind ties the
 * row to a player; Refresh then redraws it from VoiceManager, which holds the actual state, and
 * Toggle only passes requests there.
 */
#include "game/online/voice/PlayerVoiceRowUI.h"

#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/online/voice/VoiceManager.h"

void PlayerVoiceRowUI::Bind(const rooms::Player* player) {
    if (!player || !toggleBtn) return;
    actor = player->actor;
    isLocal = player->isLocal;
    bound = true;
    // Binding again would otherwise add a second Toggle, and one click would mute and unmute at
    // once.
    toggleBtn->onClick.Clear();
    toggleBtn->onClick.Add(*this, &PlayerVoiceRowUI::Toggle);
    Refresh();
}

void PlayerVoiceRowUI::Toggle() {
    VoiceManager* voice = VoiceManager::Instance();
    if (!voice || !bound) return;
    if (isLocal) return voice->ToggleMyMic();
    voice->SetPlayerMuted(actor, !voice->IsPlayerMuted(actor));
}

void PlayerVoiceRowUI::Refresh() {
    const VoiceManager* voice = VoiceManager::Instance();
    if (!voice || !bound) return;
    const bool muted = isLocal ? voice->IsMyMicMuted() : voice->IsPlayerMuted(actor);
    // A muted player never shows waves, even if still reported as speaking.
    const bool speaking = !muted && (isLocal ? voice->IsMySpeaking() : voice->IsPlayerSpeaking(actor));
    SetActive(myMuted, isLocal && muted);
    SetActive(myUnmuted, isLocal && !muted);
    SetActive(myWaves, isLocal && speaking);
    SetActive(otherMuted, !isLocal && muted);
    SetActive(otherUnmuted, !isLocal && !muted);
    SetActive(otherWaves, !isLocal && speaking);
}

void PlayerVoiceRowUI::OnEnable() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->OnStateChanged.Add(*this, &PlayerVoiceRowUI::Refresh);
    // Catches up with changes made while the row was disabled and not listening; before Bind it
    // does nothing.
    Refresh();
}

void PlayerVoiceRowUI::OnDisable() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->OnStateChanged.Remove(*this);
}
