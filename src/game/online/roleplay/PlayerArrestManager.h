#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "net/rooms/View.h"

class AudioSource;
class PullOverController;
enum class PlayerRole;

/// On every car of a roleplay room: it streams its owner's role, finds the nearest car of the other side ahead of the
/// player's own car, takes the arrest and release calls for its owner and plays the police voice commands.
class PlayerArrestManager : public Component, public rooms::Observed {
public:
    static constexpr float kSkillCheckTime = 5.f;  ///< s that each side has to stop its needle
    static constexpr double kSearchPeriod = 0.1;   ///< s between two looks for the nearest car
    static constexpr int kStopOrder = 0;           ///< the index in `voiceCommandClips`
    static constexpr int kWarning = 1;
    /// m past the arrest range that the police car may seem to be on another device, whose copy of it trails the car
    /// by a tenth or two of a second: 5 m at 90 km/h.
    static constexpr float kArrestSlack = 5.f;
    /// s that the suspect's game waits for its copy of the police car to come within reach before it ignores an arrest.
    static constexpr float kArrestGrace = 1.f;

    Ref<AudioSource> voiceCommandSource;
    std::vector<AudioClipPtr> voiceCommandClips;
    PlayerRole playerRole{};
    std::vector<Ref<PlayerArrestManager>> playerCars;
    Ref<PullOverController> pullOverController;
    bool isPoliceCar = false;   ///< set by the car's template
    int arrestPerformedBy = 0;  ///< the actor number of the police player whose arrest runs against this car's owner

    /// The player's own car: the first one whose view is this device's. Null before it exists.
    static PlayerArrestManager* LocalPlayersCar();

    PlayerRole GetPlayerRole() const { return playerRole; }
    /// 0 outside a room.
    int OwnerActor() const;

    void CheckDistance();
    bool IsInFront(const PlayerArrestManager& target) const;
    void SubscribeCar(PlayerArrestManager* car);

    /// The car of the player with that actor number here, or null.
    static PlayerArrestManager* CarOf(int actor);

    /// Whether, as this device sees both cars, the police player can arrest this car's owner: he drives a police car
    /// within the arrest range, with this car ahead of his.
    bool IsWithinArrestOf(int policeActor) const;

    /// The police player's arrest of this car's owner.
    void ArrestStarted(int arrestingPlayer);
    /// The suspect's own press.
    void PerformSkillCheck(bool status);

    void ArrestCompleted();
    void ReleaseStarted();
    void SkillCoolDown();

    /// Plays here at once and, in a room, from this car on every other device.
    void PlayVoiceCommand(int clipIndex);

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void ArrestRPC(const rooms::Caller& caller, int actorNumber, int arrestingPlayer);
    void ReleaseRPC(const rooms::Caller& caller, int actorNumber);
    void VoiceCommandRPC(const rooms::Caller& caller, int actorNumber, int clipIndex);
    Routine SkillCheckTimer();
    Routine AwaitArrestReach(int arrestingPlayer);
    void StopForArrest(int arrestingPlayer);

    bool IsOwnersDevice(int actorNumber) const;
    bool IsFromOwner(const rooms::Caller& caller, int actorNumber) const;
    void SetDriverInput(bool enabled);
    void KeepStopped();
    void Play(int clipIndex);

    Ref<rooms::View> view;
    Job skillTimer;
    Job reachWait;
    bool skillPressed = false;  ///< in the running attempt
    bool driverHeld = false;    ///< from the arrest until the car is given back or the suspect's timer ends
};
