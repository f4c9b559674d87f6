#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "game/common/SingeltonBase.h"
#include "game/playerdata/records/ProgressRecord.h"

class SaveSlotRuntime;
struct SaveDecision;
struct SaveEnvelopeV2;
enum class MultiplayerModes;
enum class PlayerRole;

/// Owns the player's progress: saves it, decides when it goes to the cloud, and changes slots for the accounts code.
/// It must exist before any session does. An operation that returns false has already logged why.
class DataHandler : public SingeltonBase<DataHandler> {
public:
    using DATA = ProgressRecord;

    /// Never null. Change it in place, then save. Another record takes its place when the account changes, and even
    /// inside a save; the old one lasts until the next frame, so references into it are good for the frame only.
    std::shared_ptr<DATA> inGameData = std::make_shared<DATA>();

    float saveDuration = 30.f;            ///< s of game time between autosaves
    float cloudSaveInterval = 60.f;       ///< s between periodic uploads, 10 or more
    float trailingCloudFlushDelay = 8.f;  ///< s from a counted change to its upload, 5 to 10

    // Choices of this run, never saved.
    std::string sceneName;
    int selectedMap = 0;
    int maxPlayers = 0;
    MultiplayerModes currentMultiplayerMode{};
    PlayerRole playerRole{};
    int garageSelectedCarIndex = 0;
    bool ramadanRewardsShown = false;

    /// Asks for the latest envelope to be uploaded, and gives the reason. The cloud save listens while it exists.
    Event<const std::string&> OnCloudUploadRequested;

    /// What the store asks of the accounts. They fill it in when they first hold a session: until then nobody is
    /// signed in.
    struct AccountHooks {
        std::string (*signedInUserId)();  ///< empty while nobody is signed in
        bool (*sessionRefused)();         ///< the backend no longer takes the signed-in session
        void (*cloudSyncCompleted)();     ///< each time the record is in step with the cloud
    };
    static inline AccountHooks accounts{};

    DataHandler();
    ~DataHandler() override;

    /// Early, so that other components find the record in their create hooks.
    int Priority() const override { return -500; }

    /// With `incrementProgressVersion` a change counts as progress, which the cloud then receives.
    bool SaveData(bool incrementProgressVersion = true);
    /// A counted save for purchases and rewards.
    bool CommitProgressMutation(std::string_view reason, bool immediateCloudUpload = true);
    void SaveProfileData(ProfileData profileData);
    /// Keeps the newest three. An English text that is already there changes nothing.
    void AddRecentAchievement(const std::string& descriptionEN, const std::string& descriptionAR);
    /// Also refreshes `carsCollected`.
    int TotalUnlockedCars();
    bool HasLocalProgress() const;

    void ResetToFreshData();
    /// Saves a record without an owner. That is always refused, so the slot is reloaded.
    void ClearCurrentUser();
    bool isFileExits() const { return inGameData != nullptr; }
    /// Takes over progress from the cloud without counting it as a change.
    void SaveLocalData(PlayerData playerData);
    /// Reloads the active slot, whatever the name.
    void TryToLoadData(std::string_view fileName);

    void StartSaving();
    void StopSaving();
    /// Does nothing unless the cloud is in sync and lacks some progress.
    void PushCloudSaveNow();
    void ScheduleTrailingV2Upload();

    /// The cloud copy was read and reconciled, so uploads are allowed.
    bool CloudSyncCompleted() const { return phase.cloudSyncCompleted; }
    void SetCloudSyncCompleted(bool completed) { phase.cloudSyncCompleted = completed; }
    /// The sign-in has settled the slot: in sync, local only, or locked by a conflict.
    bool BootstrapCompleted() const { return phase.bootstrapCompleted; }
    void SetBootstrapCompleted(bool completed) { phase.bootstrapCompleted = completed; }
    bool V2SaveConflictPending() const;
    std::string V2ActiveSlotOwnerUserId() const;
    bool IsV2CloudDirty() const;

    void BeginCloudSync();
    void FinishCloudSync();
    void ResumeLocalOnlySaving();
    void BlockForV2SaveConflict();

    /// Saves the active slot and stops autosave. Call it before the session changes.
    bool PrepareForAuthenticatedAccountSwitch();

    /// Why the local storage last failed, with the file's name where one is to blame; empty when it did not.
    std::string StorageError() const;
    void CancelPreparedAccountSwitch();
    /// `requireFresh` replaces whatever the slot held.
    bool SelectAuthenticatedSaveSlot(std::string userId, std::optional<bool> isGuest, std::string localEmail,
                                     bool requireFresh);
    /// These three need the session cleared first.
    bool SelectProvisionalSaveSlot();
    bool ResetProvisionalSaveSlot();
    bool CompleteDeletedAccountCleanup(std::string deletedUserId);

    /// Turns uploads off, drops the record in memory and reloads the slot that belongs to the session.
    void HandleV2OwnerMismatch(std::string_view reason);

    bool TryGetV2ReconcileEnvelope(SaveEnvelopeV2& envelope);
    bool TryApplyV2ReconcileDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloudEnvelope,
                                     const std::string& cloudStorageVersion, bool& uploadLocal);
    bool TryAuthorizeV2CloudWrite(const SaveEnvelopeV2& snapshot, std::string& error);
    bool TryAcknowledgeV2CloudWrite(const SaveEnvelopeV2& snapshot, const std::string& cloudStorageVersion,
                                    bool& markedClean);
    bool TryMarkV2StillDirty(const SaveEnvelopeV2& snapshot);
    bool TryMarkV2MigrationPending();
    bool TryGetV2LegacyDisplayNameMigratedFor(const std::string& userId, std::string& migratedName);
    bool TrySetV2LegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName);

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    struct SyncPhase {
        bool cloudSyncCompleted = false;
        bool bootstrapCompleted = false;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void OpenStorage();
    Routine AutoSave();
    void SetRecord(std::shared_ptr<DATA> record);
    void SaveFreshRecord(const std::string& owner);

    /// Reports a failure of the runtime, and passes the outcome on.
    bool Reported(bool succeeded);
    bool EnsureSwitchPrepared();
    /// Takes the runtime's record, if the selection succeeded.
    bool FinishSwitch(bool succeeded);
    bool FinishSignOut(bool succeeded);
    void DisableUploads();

    std::unique_ptr<SaveSlotRuntime> v2SaveSlots;  ///< null when the storage could not be opened
    std::string openError;
    Job saveCoroutine;
    SyncPhase phase;
    std::optional<SyncPhase> phaseBeforeAccountSwitch;  ///< set while a switch is prepared
    double lastCloudPushTime = -kNever;                 ///< real time
    double v2TrailingUploadDue = kNever;                ///< real time
};
