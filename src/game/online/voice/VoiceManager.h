#pragma once

#include <set>

#include "engine/core/Event.h"
#include "net/rooms/Behaviour.h"

class StreamedAudioSource;
class VoiceRecorder;

/// Voice chat in a room: it joins the room's voice, opens and closes the microphone as the player wishes, mutes the
/// others all at once or one by one, and tells everybody through "VT" whether the local player is talking. The
/// microphone and the others start muted. It lasts for the whole run.
class VoiceManager : public rooms::Behaviour {
public:
    static constexpr const char* PROP_TALK = "VT";
    static constexpr std::string_view kMicPermission = "android.permission.RECORD_AUDIO";
    static constexpr float kSilentDb = -80.f;
    static constexpr double kPollInterval = 0.1;      ///< s
    static constexpr double kPermissionTimeout = 15;  ///< s

    Ref<VoiceRecorder> recorder;
    bool startMutedMyMic = true;
    bool startMutedOthers = true;

    /// After every change that the voice buttons show.
    Event<> OnStateChanged;

    static VoiceManager* Instance();

    bool IsVoiceAvailable() const { return voiceAllowed; }
    bool IsMyMicMuted() const { return !voiceAllowed || desiredMicMuted; }
    bool IsMySpeaking() const { return myTalking && voiceAllowed && !desiredMicMuted; }
    /// The last try to open the microphone found none: the player can only listen.
    bool IsMicrophoneMissing() const { return microphoneMissing; }
    bool IsAllOthersMuted() const { return muteAllOthers; }
    bool IsAnyRemoteSpeaking() const { return voiceAllowed && anyRemoteTalking && !muteAllOthers; }
    bool IsPlayerMuted(rooms::Actor actor) const;
    bool IsPlayerSpeaking(rooms::Actor actor) const;

    /// The volume of everybody else's voice, "VoiceVol".
    float VoiceVolumeDb() const { return voiceVolumeDb; }

    void SetMyMicMuted(bool mute);
    void ToggleMyMic();
    void SetAllOthersMuted(bool mute);
    void ToggleAllOthers() { SetAllOthersMuted(!muteAllOthers); }
    void SetPlayerMuted(rooms::Actor actor, bool mute);
    void Register(rooms::Actor actor, StreamedAudioSource* source);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void OnJoinedRoom() override { UpdateAvailability(true); }
    void OnDisconnected(rooms::DisconnectCause) override { UpdateAvailability(true); }
    void OnLeftRoom() override;
    void OnPlayerLeft(rooms::Player& player) override;
    void OnPlayerPropertiesChanged(rooms::Player& player, const rooms::Table& changes) override;

    static bool IsVoiceAllowedNow();
    void Poll();
    void UpdateAvailability(bool force);
    void EnableVoiceForRoom();
    void DisableVoice();
    void DisconnectVoice();
    void ForceLocalMicOff(bool setDesiredMuted, bool notify);
    void SwitchRecorderOff();
    bool IsRecorderOff() const;
    bool EnsureRecorderRunning();
    Routine MicEnableRoutine();
    void RestoreAfterResume(bool logIt);

    void PublishTalking(bool talking);
    void StopTalking();
    void RecomputeRemoteTalking();
    void ApplyMute(rooms::Actor actor);
    void ApplyAllMutes();
    void SetVoiceVolume(float decibels);
    void Notify() { OnStateChanged.Raise(); }

    std::map<rooms::Actor, Ref<StreamedAudioSource>> voiceSrc;
    std::set<rooms::Actor> mutedActors;
    bool muteAllOthers = false;
    bool myTalking = false;
    bool anyRemoteTalking = false;
    double poll = 0;  ///< s
    bool micInitDone = false;
    bool desiredMicMuted = true;
    bool microphoneMissing = false;
    bool voiceAllowed = false;
    Job micEnableRoutine;
    float voiceVolumeDb = 0.f;
};
