#pragma once

#include <string>

#include "engine/core/Event.h"

class PlayerArrestManager;
struct NumberPlatesSO;
struct ProfileData;
struct SessionResult;
enum class CaliperType;
enum class DiscType;
enum class MissionTimeframe;
enum class ReplayCameraType;

/// The game's notification bus. Listeners subscribe when they are enabled and leave when they are disabled:
/// `EventHandler::OnTirePop.Add(*this, &TirePopSound::Play)`, then `EventHandler::OnTirePop.Remove(*this)`.
struct EventHandler {
    EventHandler() = delete;

    // Account, settings and social.
    static inline Event<> OnSessionRestored;
    static inline Event<> OnSignedIn;  ///< the player's session and save slot are in use
    static inline Event<> OnProfileUpdated;
    static inline Event<> OnFriendStatusChanged;
    static inline Event<const ProfileData&> OnViewFriendProfile;
    static inline Event<> OnLanguageChange;  ///< before the switch
    static inline Event<> OnShadowsUpdated;
    static inline Event<int> OnQualityChanged;  ///< the quality level

    // The garage hub, told by the features it opens. Each has a listener for as long as the hub exists.
    static inline Event<> OnCloseRewards;
    static inline Event<> OnShowRamadanRewards;  ///< the rewards window, on the Ramadan calendar
    static inline Event<> OnShowMultiplayerPanel;
    static inline Event<> OnCustomizeAllowedChanged;  ///< a rental began or ended

    // The showroom, told by the offers and crates that lead to it.
    static inline Event<int> OnShowroomCarOffered;  ///< a car index: the showroom turns to it
    static inline Event<> OnShowroomRentalOffered;  ///< the showroom turns to the first car that can be rented
    static inline Event<int> OnCarWonFromCrate;     ///< a car index

    // Rewards.
    static inline Event<MissionTimeframe> OnMissionUpdated;
    static inline Event<bool> OnDailyRewardReadyChanged;
    static inline Event<bool> OnStoreVideoChanged;
    static inline Event<const SessionResult&> OnDriveCredited;  ///< the results screen paid a drive its base

    // Customization.
    static inline Event<> CustomizationPanelON;
    static inline Event<> CustomizationPanelOFF;
    static inline Event<const std::string&> OnColorPreview;  ///< hexadecimal
    static inline Event<const std::string&> OnColorApplied;  ///< hexadecimal
    static inline Event<> OnDecalApplied;                    ///< placed, removed or reset
    static inline Event<int, int> OnRemoveDecal;             ///< slot index, decal index
    static inline Event<> OnDecalsBought;
    static inline Event<> OnUndo;
    static inline Event<> OnWindowTextChanged;
    static inline Event<const NumberPlatesSO*> OnPlatePreview;  ///< null hides the plate
    static inline Event<> OnPlateEquipped;
    static inline Event<CaliperType> OnCaliperChanged;
    static inline Event<DiscType> OnDiscChanged;
    static inline Event<int> OnTireSizeChanged;
    /// Suspension, front camber, rear camber, front flange, rear flange, tyre size.
    static inline Event<float, float, float, float, float, int> OnTuningPreview;
    static inline Event<> OnTuningApplied;  ///< applied, cancelled or reset

    // Driving.
    static inline Event<> OnTirePop;
    static inline Event<> OnTireRepaired;
    static inline Event<bool> OnDashboardCamera;
    static inline Event<> OnEnterCarPressed;
    static inline Event<> OnExitCarPressed;
    static inline Event<bool> OnCarToggleControls;  ///< true in the car, false on foot
    static inline Event<> OnDriveRoomLeft;          ///< the room of an online drive was left: the drive ends

    // Instant replay.
    static inline Event<> OnReplayActive;  ///< one became available
    static inline Event<> OnReplayStart;
    static inline Event<> OnReplayPause;
    static inline Event<> OnReplayExit;
    static inline Event<float, float> OnTimerUpdate;  ///< position and length, s
    static inline Event<ReplayCameraType> OnReplayCameraChanged;

    // Roleplay.
    static inline Event<PlayerArrestManager*> OnCarAdd;
    static inline Event<PlayerArrestManager*> OnClosestCarUpdated;
    static inline Event<float> OnDistanceUpdate;
    static inline Event<bool> OnSirenToggle;
    static inline Event<bool> OnControlsToggle;  ///< false during an arrest

    static void RaiseDailyRewardReady(bool ready) { OnDailyRewardReadyChanged.Raise(ready); }
    static void RaiseStoreVideo(bool ready) { OnStoreVideoChanged.Raise(ready); }
    static void RaiseQualityChanged(int level) { OnQualityChanged.Raise(level); }
};
