/*
 * Keeps voice chat in step with the room: polling, joining, leaving, disconnects and app resumes
 * lead to UpdateAvailability, which sets voiceAllowed and connects or shuts down the voice client.
 * The player's wish for the microphone lives in desiredMicMuted, while the recorder's switches
 * hold what is really open; MicEnableRoutine brings the two together over several frames. Mutes of
 * others are decided in IsPlayerMuted and written to the registered sources. Talk flags travel as
 * a player property, and listeners of OnStateChanged redraw from the getters.
 */
#include "game/online/voice/VoiceManager.h"

#include "engine/audio/StreamedAudioSource.h"
#include "engine/core/Clock.h"
#include "engine/platform/Permissions.h"
#include "engine/scene/Time.h"
#include "game/online/LobbyManager.h"
#include "game/online/voice/VoiceRecorder.h"
#include "game/online/voice/VoiceView.h"

namespace {

Ref<VoiceManager> instance;

rooms::Client& Rooms() {
    return rooms::Client::Get();
}

rooms::VoiceClient& Voice() {
    return rooms::Client::Get().Voice();
}

}  // namespace

VoiceManager* VoiceManager::Instance() {
    return instance.Get();
}

// Three reasons add up, and the single mutes stay stored beneath the other two: with actor 3 in
// mutedActors, lifting the mute of all others still leaves 3 muted.
bool VoiceManager::IsPlayerMuted(rooms::Actor actor) const {
    return !voiceAllowed || muteAllOthers || mutedActors.contains(actor);
}

bool VoiceManager::IsPlayerSpeaking(rooms::Actor actor) const {
    if (IsPlayerMuted(actor)) return false;
    if (actor == Rooms().LocalPlayer().actor) return IsMySpeaking();
    const rooms::Room* room = Rooms().CurrentRoom();
    const rooms::Player* player = room ? room->FindPlayer(actor) : nullptr;
    const bool* talking = player ? player->Property<bool>(PROP_TALK) : nullptr;
    return talking && *talking;
}

void VoiceManager::SetMyMicMuted(bool mute) {
    // Refused, but with a notification, so that the buttons redraw as muted.
    if (!mute && !voiceAllowed) return ForceLocalMicOff(true, true);
    desiredMicMuted = mute;
    if (!mute && recorder) {
        // A running routine is left alone, as it reads desiredMicMuted again at its end. No
        // notification here: the routine sends it once the outcome is known.
        if (!micEnableRoutine.IsRunning()) micEnableRoutine = Start(MicEnableRoutine());
        return;
    }
    if (mute && recorder) {
        // Before micInitDone the switches are set and listeners told even if the recorder is
        // already off.
        if (IsRecorderOff() && micInitDone) return;
        SwitchRecorderOff();
    }
    StopTalking();
    Notify();
}

// The own row in the list and the HUD's button do the same: what the player hears of the flip is what it shows.
void VoiceManager::ToggleMyMic() {
    // While voice is not allowed this always asks to open, which SetMyMicMuted turns into a forced
    // mute.
    SetMyMicMuted(voiceAllowed ? !desiredMicMuted : false);
}

void VoiceManager::SetAllOthersMuted(bool mute) {
    if (mute == muteAllOthers) return;
    muteAllOthers = mute;
    // Others are silenced twice, by the group's volume and by each source's mute flag, so
    // RestoreAfterResume has to restore both.
    SetVoiceVolume(mute ? kSilentDb : 0.f);
    ApplyAllMutes();
    Notify();
}

void VoiceManager::SetPlayerMuted(rooms::Actor actor, bool mute) {
    if (mute) {
        mutedActors.insert(actor);
    } else {
        mutedActors.erase(actor);
        // Opening one player lifts the mute of all, since that one would stay silent under it.
        // Everyone not in mutedActors is then heard too.
        if (muteAllOthers) SetAllOthersMuted(false);
    }
    ApplyMute(actor);
    Notify();
}

void VoiceManager::Register(rooms::Actor actor, StreamedAudioSource* source) {
    if (!source) return;
    voiceSrc[actor] = source;
    // A speaker can arrive long after a mute was chosen, so the mute in force is applied at once.
    ApplyMute(actor);
    Notify();
}

void VoiceManager::OnCreate() {
    // The first manager stays across scenes; one that a later scene brings along destroys itself
    // before touching the voice client.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    if (!recorder) recorder = Get<VoiceRecorder>();
    Voice().autoConnectAndJoin = false;
    Voice().onFrame = VoiceView::Deliver;
    ForceLocalMicOff(true, false);
}

void VoiceManager::OnStart() {
    Log::Info("[VoiceManager] Initialising voice chat.");
    desiredMicMuted = startMutedMyMic;
    SetAllOthersMuted(startMutedOthers);
    PublishTalking(false);
    micInitDone = true;
    UpdateAvailability(true);
    // Asked only after UpdateAvailability, because enabling voice clears transmitEnabled and
    // disabling it sets desiredMicMuted.
    if (voiceAllowed && !startMutedMyMic) SetMyMicMuted(false);
    Notify();
    Log::Info("[VoiceManager] Init complete. MicMuted={}, OthersMuted={}, Recorder={}", IsMyMicMuted(), muteAllOthers,
              recorder ? "OK" : "NULL");
}

void VoiceManager::OnUpdate() {
    poll += Time::UnscaledDelta();
    if (poll < kPollInterval) return;
    poll = 0;
    Poll();
}

void VoiceManager::Poll() {
    UpdateAvailability(false);
    if (voiceAllowed) {
        const bool talking =
            !desiredMicMuted && recorder && recorder->transmitEnabled && recorder->IsCurrentlyTransmitting();
        // Only changes are published, so the poll every 0.1 s does not send a property update each
        // time.
        if (talking != myTalking) {
            myTalking = talking;
            PublishTalking(talking);
            Notify();
        }
    }
    const bool wasTalking = anyRemoteTalking;
    RecomputeRemoteTalking();
    if (wasTalking != anyRemoteTalking) Notify();
}

void VoiceManager::OnApplicationPause(bool paused) {
    if (!paused && micInitDone) RestoreAfterResume(true);
}

void VoiceManager::OnApplicationFocus(bool focused) {
    if (focused && micInitDone) RestoreAfterResume(false);
}

void VoiceManager::RestoreAfterResume(bool logIt) {
    UpdateAvailability(true);
    if (!voiceAllowed) return;
    if (logIt) Log::Info("[VoiceManager] App resumed — restoring voice state...");
    SetVoiceVolume(muteAllOthers ? kSilentDb : 0.f);
    ApplyAllMutes();
    // The forced UpdateAvailability has just cleared transmitEnabled, so an open microphone must
    // go through MicEnableRoutine again.
    if (!desiredMicMuted) SetMyMicMuted(false);
}

void VoiceManager::OnLeftRoom() {
    UpdateAvailability(true);
    voiceSrc.clear();
    mutedActors.clear();
    myTalking = anyRemoteTalking = false;
    PublishTalking(false);
    Notify();
}

void VoiceManager::OnPlayerLeft(rooms::Player& player) {
    voiceSrc.erase(player.actor);
    mutedActors.erase(player.actor);
    RecomputeRemoteTalking();
    Notify();
}

void VoiceManager::OnPlayerPropertiesChanged(rooms::Player&, const rooms::Table& changes) {
    if (!voiceAllowed || !changes.contains(PROP_TALK)) return;
    RecomputeRemoteTalking();
    Notify();
}

// The room client has no offline mode, so being in a room with a current room is all that it takes.
bool VoiceManager::IsVoiceAllowedNow() {
    return *LobbyManager::isMultiplayer && Rooms().InRoom() && Rooms().CurrentRoom();
}

// Without force, an unchanged answer skips the set-up. While voice stays disallowed, each poll
// still shuts the microphone and the connection again, in case something opened them meanwhile.
// With force, the set-up or shutdown runs even if nothing changed.
void VoiceManager::UpdateAvailability(bool force) {
    const bool allowed = IsVoiceAllowedNow();
    if (!force && allowed == voiceAllowed) {
        if (!allowed) {
            ForceLocalMicOff(true, false);
            DisconnectVoice();
        }
        return;
    }
    voiceAllowed = allowed;
    allowed ? EnableVoiceForRoom() : DisableVoice();
    Notify();
}

void VoiceManager::EnableVoiceForRoom() {
    rooms::VoiceClient& voice = Voice();
    voice.autoConnectAndJoin = true;
    using enum rooms::VoiceState;
    const rooms::VoiceState state = voice.State();
    if (Rooms().InRoom() && (state == NeverConnected || state == Disconnected)) voice.ConnectAndJoin();
    if (!recorder) return;
    recorder->recordWhenJoined = !desiredMicMuted;
    // Only MicEnableRoutine sets this again, after checking the permission and opening the
    // microphone.
    recorder->transmitEnabled = false;
    if (desiredMicMuted) recorder->recordingEnabled = false;
}

void VoiceManager::DisableVoice() {
    ForceLocalMicOff(true, false);
    DisconnectVoice();
    voiceSrc.clear();
    mutedActors.clear();
    anyRemoteTalking = false;
}

void VoiceManager::DisconnectVoice() {
    rooms::VoiceClient& voice = Voice();
    voice.autoConnectAndJoin = false;
    using enum rooms::VoiceState;
    // This runs at every poll while voice is disallowed, so it disconnects only from a state that
    // has a connection or is making one.
    if (voice.State() == Joined || voice.State() == ConnectingAndJoining) voice.Disconnect();
}

void VoiceManager::ForceLocalMicOff(bool setDesiredMuted, bool notify) {
    micEnableRoutine.Stop();
    if (setDesiredMuted) desiredMicMuted = true;
    SwitchRecorderOff();
    StopTalking();
    if (notify) Notify();
}

void VoiceManager::SwitchRecorderOff() {
    if (!recorder) return;
    recorder->recordWhenJoined = false;
    recorder->transmitEnabled = false;
    recorder->recordingEnabled = false;
}

// The microphone itself closes in the recorder's next update, after the switches are cleared, so
// IsRecording is checked as well.
bool VoiceManager::IsRecorderOff() const {
    return !recorder->recordWhenJoined && !recorder->transmitEnabled && !recorder->recordingEnabled &&
           !recorder->IsRecording();
}

bool VoiceManager::EnsureRecorderRunning() {
    if (!recorder) {
        Log::Warning("[VoiceManager] EnsureRecorderRunning: recorder is NULL.");
        return false;
    }
    Log::Info("[VoiceManager] EnsureRecorderRunning: attempting to start recording...");
    // Must be on before the restart sticks: the recorder closes its microphone at the next update
    // if this is false.
    recorder->recordingEnabled = true;
    const bool started = recorder->RestartRecording();
    if (started) Log::Info("[VoiceManager] EnsureRecorderRunning: RestartRecording succeeded.");
    return started;
}

// Opens the microphone in steps: permission, one more frame, then the recorder. Whatever fails
// ends with desiredMicMuted set and the recorder off, so wish and state agree when Notify runs.
Routine VoiceManager::MicEnableRoutine() {
    if (!voiceAllowed) {
        ForceLocalMicOff(true, true);
        co_return;
    }
    if (platform::HasPermission(kMicPermission)) {
        Log::Info("[VoiceManager] Mic permission already granted.");
    } else {
        Log::Info("[VoiceManager] Requesting RECORD_AUDIO permission...");
        platform::RequestPermission(kMicPermission);
        const double askedAt = Clock::Realtime();
        while (platform::PermissionState(kMicPermission) == platform::Answer::NoAnswer) {
            if (Clock::Realtime() - askedAt > kPermissionTimeout) {
                Log::Warning(
                    "[VoiceManager] Mic permission timeout (15s). Voice chat will not work until permission is "
                    "granted in system settings.");
                break;
            }
            co_await NextFrame();
        }
        if (platform::HasPermission(kMicPermission)) {
            Log::Info("[VoiceManager] Mic permission GRANTED.");
        } else {
            Log::Warning("[VoiceManager] Mic permission DENIED.");
        }
    }
    co_await NextFrame();

    const bool granted = platform::HasPermission(kMicPermission);
    // All conditions are read afresh, since the player may have muted or left the room while the
    // permission dialog was open.
    if (recorder && !desiredMicMuted && granted && voiceAllowed) {
        recorder->recordWhenJoined = true;
        microphoneMissing = !EnsureRecorderRunning();
        if (!microphoneMissing) {
            // Sending is allowed only once a microphone is really open.
            recorder->transmitEnabled = true;
        } else {
            Log::Warning("[VoiceManager] No microphone was found; voice chat can only listen.");
            desiredMicMuted = true;
            SwitchRecorderOff();
        }
    } else {
        desiredMicMuted = true;
        SwitchRecorderOff();
    }
    Notify();
}

void VoiceManager::PublishTalking(bool talking) {
    if (Rooms().InRoom()) Rooms().SetPlayerProperties({{PROP_TALK, talking}});
}

void VoiceManager::StopTalking() {
    // The exchange makes repeated calls harmless: the second finds false and publishes nothing.
    if (std::exchange(myTalking, false)) PublishTalking(false);
}

void VoiceManager::RecomputeRemoteTalking() {
    anyRemoteTalking = false;
    const rooms::Room* room = Rooms().CurrentRoom();
    if (!voiceAllowed || muteAllOthers || !room) return;
    for (const rooms::Player* player : room->players) {
        const bool* talking = player->Property<bool>(PROP_TALK);
        // Muted players do not count, so the speaker waves show only for voices that can be heard.
        if (!player->isLocal && talking && *talking && !IsPlayerMuted(player->actor)) anyRemoteTalking = true;
    }
}

void VoiceManager::ApplyMute(rooms::Actor actor) {
    const auto found = voiceSrc.find(actor);
    if (found != voiceSrc.end() && found->second) found->second->mute = IsPlayerMuted(actor);
}

void VoiceManager::ApplyAllMutes() {
    for (const auto& [actor, source] : voiceSrc) ApplyMute(actor);
}

void VoiceManager::SetVoiceVolume(float decibels) {
    voiceVolumeDb = decibels;
    audio::SetGroupVolume(AudioGroup::Voice, audio::FromDecibels(decibels));
}
