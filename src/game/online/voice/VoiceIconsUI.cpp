/*
 * Draws both buttons from the voice manager's state in Refresh, which runs on enabling and on each
 * OnStateChanged. Taps only send a wish to the manager; the icons follow when it notifies.
 */
#include "game/online/voice/VoiceIconsUI.h"

#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/online/voice/VoiceManager.h"

void VoiceIconsUI::Refresh() {
    const VoiceManager* voice = VoiceManager::Instance();
    const bool shown = voice && voice->IsVoiceAvailable();
    SetActive(micControls, shown);
    SetActive(speakerControls, shown);
    if (!shown) return;
    const bool micMutedNow = voice->IsMyMicMuted();
    SetActive(micMuted, micMutedNow);
    SetActive(micUnmuted, !micMutedNow);
    SetActive(micWaves, !micMutedNow && voice->IsMySpeaking());
    // Only a tap brings up the note: micAsked stays set until a refresh finds the microphone muted
    // again and missing.
    if (micAsked && micMutedNow && voice->IsMicrophoneMissing()) TellOfMissingMicrophone();
    const bool othersMuted = voice->IsAllOthersMuted();
    SetActive(spkMuted, othersMuted);
    SetActive(spkUnmuted, !othersMuted);
    SetActive(spkWaves, !othersMuted && voice->IsAnyRemoteSpeaking());
}

void VoiceIconsUI::OnEnable() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->OnStateChanged.Add(*this, &VoiceIconsUI::Refresh);
    if (micButton) {
        // OnDisable leaves the click handlers in place, so without clearing, a second enabling
        // would toggle twice per tap and change nothing.
        micButton->onClick.Clear();
        micButton->onClick.Add(*this, &VoiceIconsUI::ToggleMic);
    }
    if (speakerButton) {
        speakerButton->onClick.Clear();
        speakerButton->onClick.Add(*this, &VoiceIconsUI::ToggleSpeaker);
    }
    Refresh();
}

void VoiceIconsUI::OnDisable() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->OnStateChanged.Remove(*this);
}

// Muted while voice is not allowed: a tap then asks to open the microphone, which the manager refuses.
void VoiceIconsUI::ToggleMic() {
    VoiceManager* voice = VoiceManager::Instance();
    if (!voice) return;
    // Set before the call, since the manager may notify, and so run Refresh, before SetMyMicMuted
    // returns.
    micAsked = voice->IsMyMicMuted();
    voice->SetMyMicMuted(!micAsked);
}

void VoiceIconsUI::TellOfMissingMicrophone() {
    micAsked = false;
    if (!noMicNote) return;
    noMicNote->SetActive(true);
    // An older timer would hide the new note early: with 4 s, notes at 0 s and 3 s must end at 7
    // s, not at 4 s.
    hideNote.Stop();
    hideNote = Start(HideNoteLater());
}

Routine VoiceIconsUI::HideNoteLater() {
    co_await RealSeconds(noMicSeconds);
    SetActive(noMicNote, false);
}

void VoiceIconsUI::ToggleSpeaker() {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->SetAllOthersMuted(!voice->IsAllOthersMuted());
}
