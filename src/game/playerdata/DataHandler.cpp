/*
 * Holds the player's record in memory, saves it through the slot runtime and decides when a cloud
 * upload is asked for. Saves that raise the progress version set a trailing upload, and AutoSave
 * adds a regular one; both go through PushCloudSaveNow, which checks sync, conflict and session
 * first. Changing accounts is a prepared step: Prepare stops saving and flushes, a Select or Reset
 * call switches the slot, and Cancel goes back. Storage results pass through Reported, which
 * starts a recovery when the slot's owner does not match.
 */
#include "game/playerdata/DataHandler.h"

#include "engine/core/Clock.h"
#include "engine/platform/DataFolder.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "game/playerdata/slots/InstallIdentity.h"
#include "game/playerdata/slots/SaveSlotRuntime.h"

namespace {

constexpr float kMinCloudSaveInterval = 10.f;
constexpr float kDefaultCloudSaveInterval = 60.f;
constexpr float kMinTrailingDelay = 5.f;
constexpr float kMaxTrailingDelay = 10.f;
constexpr float kDefaultTrailingDelay = 8.f;
constexpr size_t kRecentAchievementCount = 3;

std::string SignedInUserId() {
    return DataHandler::accounts.signedInUserId ? DataHandler::accounts.signedInUserId() : "";
}

bool SessionRefused() {
    return DataHandler::accounts.sessionRefused && DataHandler::accounts.sessionRefused();
}

void TellCloudSyncCompleted() {
    if (DataHandler::accounts.cloudSyncCompleted) DataHandler::accounts.cloudSyncCompleted();
}

}  // namespace

DataHandler::DataHandler() = default;
DataHandler::~DataHandler() = default;

void DataHandler::OnCreate() {
    SingeltonBase::OnCreate();
    if (!IsInstance()) return;
    // Values out of range go to the default, not to the nearest limit: an interval of 5 becomes
    // 60, a trailing delay of 12 becomes 8.
    if (cloudSaveInterval < kMinCloudSaveInterval) cloudSaveInterval = kDefaultCloudSaveInterval;
    if (trailingCloudFlushDelay < kMinTrailingDelay || trailingCloudFlushDelay > kMaxTrailingDelay) {
        trailingCloudFlushDelay = kDefaultTrailingDelay;
    }
    OpenStorage();
    if (inGameData->playerData.progressVersion == 0 && HasLocalProgress()) inGameData->playerData.progressVersion = 1;
    // A guest has no cloud sync to wait for. For others autosave begins later, for instance in
    // FinishCloudSync or ResumeLocalOnlySaving.
    if (inGameData->isGuest) StartSaving();
}

// If the runtime cannot be built, v2SaveSlots stays null and the game runs on the record it
// already holds. Saves then fail through Reported, and StorageError returns the text kept here.
void DataHandler::OpenStorage() {
    try {
        v2SaveSlots =
            std::make_unique<SaveSlotRuntime>(platform::DataFolder(), InstallIdentity::GetOrCreate(), SignedInUserId);
        SetRecord(v2SaveSlots->CurrentData());
    } catch (const std::exception& error) {
        Log::Error("[SaveIntegrity] V2 local storage is blocked: {}", error.what());
        openError = error.what();
        inGameData->MigrateCarColorLists();
    }
}

void DataHandler::OnUpdate() {
    if (Clock::Reached(v2TrailingUploadDue)) PushCloudSaveNow();
}

void DataHandler::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveData(true);
    PushCloudSaveNow();
}

void DataHandler::OnApplicationQuit() {
    SaveData(true);
}

void DataHandler::SetRecord(std::shared_ptr<DATA> record) {
    // Callers further up the stack may still hold references into the old record.
    MainThread::Post([retired = std::exchange(inGameData, std::move(record))] {});
}

bool DataHandler::SaveData(bool incrementProgressVersion) {
    const int64_t versionBefore = inGameData->playerData.progressVersion;
    if (!Reported(v2SaveSlots && v2SaveSlots->Save(inGameData, incrementProgressVersion))) {
        Log::Error("[DataHandler] Local Save FAILED — disk write did not complete.");
        return false;
    }
    Log::Info("[DataHandler] Local Save Completed.");
    // The version is compared because only new progress needs an upload; a save that leaves it
    // unchanged sets no timer.
    if (inGameData->playerData.progressVersion != versionBefore) ScheduleTrailingV2Upload();
    return true;
}

bool DataHandler::CommitProgressMutation(std::string_view reason, bool immediateCloudUpload) {
    if (!SaveData(true)) return false;
    Log::Info("[SaveIntegrity] Progress mutation committed: {}", reason.empty() ? "unspecified" : reason);
    // Pushed only after the disk write succeeded. A push that goes through also cancels the
    // trailing upload that SaveData has just set.
    if (immediateCloudUpload) PushCloudSaveNow();
    return true;
}

void DataHandler::SaveProfileData(ProfileData profileData) {
    inGameData->profileData = std::move(profileData);
    if (SaveData(false)) Log::Info("[DataHandler] Profile Saved.");
}

// Newest first, at most three, and none twice by its English text: A, B, C plus D gives D, A, B.
// Adding B again then changes nothing and saves nothing.
void DataHandler::AddRecentAchievement(const std::string& descriptionEN, const std::string& descriptionAR) {
    std::vector<RecentAchievement>& achievements = inGameData->playerData.recentAchievements;
    if (std::ranges::count(achievements, descriptionEN, &RecentAchievement::descriptionEN) > 0) return;
    achievements.insert(achievements.begin(), {descriptionEN, descriptionAR});
    if (achievements.size() > kRecentAchievementCount) achievements.resize(kRecentAchievementCount);
    SaveData(true);
}

// Also refreshes the carsCollected statistic in the record, which reaches the disk only with the
// next save.
int DataHandler::TotalUnlockedCars() {
    PlayerData& player = inGameData->playerData;
    player.playerStats.carsCollected = static_cast<int>(player.unlockedCars.size());
    return player.playerStats.carsCollected;
}

bool DataHandler::HasLocalProgress() const {
    const PlayerData& player = inGameData->playerData;
    // One unlocked car does not count as progress; a second one does.
    return player.unlockedCars.size() > 1 || player.coins > 0 || player.gold > 0 || player.keys > 0 || player.XP > 0 ||
           player.currentLevel > 0 || !player.plates.empty() || !player.carsRims.cars.empty() ||
           !player.carDecals._data.empty();
}

void DataHandler::ResetToFreshData() {
    Log::Info("[DataHandler] Creating Fresh Save.");
    SaveFreshRecord(V2ActiveSlotOwnerUserId());
}

void DataHandler::ClearCurrentUser() {
    SaveFreshRecord("");
}

// Replaces the record with an empty one for the given owner and keeps only the graphics and
// texture settings, which are copied before SetRecord swaps the old record out.
void DataHandler::SaveFreshRecord(const std::string& owner) {
    const auto fresh = std::make_shared<DATA>();
    fresh->graphicsSettings = inGameData->graphicsSettings;
    fresh->texturesSettings = inGameData->texturesSettings;
    fresh->playerData.playerID = owner;
    fresh->profileData.playerID = owner;
    SetRecord(fresh);
    SaveData(true);
}

void DataHandler::SaveLocalData(PlayerData playerData) {
    if (playerData.playerID.empty()) return Log::Error("[DataHandler] Invalid PlayerID received from cloud.");
    // Built on a copy, so the parts that the cloud data does not cover, such as settings and
    // profile, stay as they are.
    const auto record = std::make_shared<DATA>(*inGameData);
    const int selected = playerData.selectedCarId;
    // The cloud's selected car is taken only if it is among its unlocked cars; otherwise
    // CurrentCar stays. This has to happen before playerData is moved from.
    if (selected >= 0 && std::ranges::count(playerData.unlockedCars, selected) > 0) record->CurrentCar = selected;
    record->playerData = std::move(playerData);
    SetRecord(record);
    // Saved without asking for a new progress version, because data from the cloud is not new
    // local progress.
    if (SaveData(false)) Log::Info("[DataHandler] Cloud data applied successfully.");
}

void DataHandler::TryToLoadData(std::string_view) {
    if (!Reported(v2SaveSlots && v2SaveSlots->TryReload())) return;
    SetRecord(v2SaveSlots->CurrentData());
    inGameData->MigrateCarColorLists();
    Log::Info("[DataHandler] Local data loaded.");
}

void DataHandler::StartSaving() {
    // Stopping first keeps repeated calls from leaving two autosave loops running.
    saveCoroutine.Stop();
    inGameData->MigrateCarColorLists();
    saveCoroutine = Start(AutoSave());
    Log::Info("[DataHandler] Auto save started.");
}

void DataHandler::StopSaving() {
    saveCoroutine.Stop();
    Log::Info("[DataHandler] Auto Save Stopped.");
}

Routine DataHandler::AutoSave() {
    for (;;) {
        co_await Seconds(saveDuration);
        SaveData(true);
        // Counted from the last push of either kind: with an interval of 60 s and a push at 100 s,
        // the first autosave from 160 s on pushes again.
        if (Clock::Reached(lastCloudPushTime + cloudSaveInterval)) PushCloudSaveNow();
    }
}

// Asks for an upload only when sync is complete, no conflict waits, the slot is dirty, the session
// is accepted and somebody listens. When it turns back, the trailing time stays due, so OnUpdate
// tries again in the next frame.
void DataHandler::PushCloudSaveNow() {
    if (!CloudSyncCompleted() || V2SaveConflictPending() || !IsV2CloudDirty()) return;
    if (SessionRefused()) return;
    if (!OnCloudUploadRequested.HasListeners()) return;
    lastCloudPushTime = Clock::Realtime();
    // Cleared before the event, so that a time set by a save inside a listener is kept.
    v2TrailingUploadDue = kNever;
    OnCloudUploadRequested.Raise("immediate");
}

void DataHandler::ScheduleTrailingV2Upload() {
    // Every new save with progress moves the time back: with 8 s, saves at 0 s and 5 s lead to one
    // upload at 13 s.
    v2TrailingUploadDue = Clock::Realtime() + trailingCloudFlushDelay;
}

void DataHandler::DisableUploads() {
    phase.cloudSyncCompleted = false;
    v2TrailingUploadDue = kNever;
}

bool DataHandler::V2SaveConflictPending() const {
    return v2SaveSlots && v2SaveSlots->HasPendingConflict();
}

std::string DataHandler::V2ActiveSlotOwnerUserId() const {
    return v2SaveSlots ? v2SaveSlots->ActiveOwnerUserId() : "";
}

bool DataHandler::IsV2CloudDirty() const {
    return v2SaveSlots && v2SaveSlots->IsDirty();
}

void DataHandler::BeginCloudSync() {
    phase = {};
    StopSaving();
    Log::Info("[DataHandler] Cloud Sync Started.");
}

void DataHandler::FinishCloudSync() {
    // A pending conflict must not count as a finished sync, since that would open uploads.
    if (V2SaveConflictPending()) return BlockForV2SaveConflict();
    phase = {.cloudSyncCompleted = true, .bootstrapCompleted = true};
    // The interval starts at the sync, so autosave does not push straight after it.
    lastCloudPushTime = Clock::Realtime();
    StartSaving();
    Log::Info("[DataHandler] Cloud Sync Completed.");
    TellCloudSyncCompleted();
}

void DataHandler::ResumeLocalOnlySaving() {
    phase.bootstrapCompleted = true;
    StartSaving();
    Log::Warning("[DataHandler] Local-only autosave active; cloud uploads disabled until a successful sync.");
}

void DataHandler::BlockForV2SaveConflict() {
    phase = {.cloudSyncCompleted = false, .bootstrapCompleted = true};
    StartSaving();
    Log::Error(
        "[SaveIntegrity] Save integrity conflict pending. Cloud uploads are locked; local saving remains active.");
}

std::string DataHandler::StorageError() const {
    return v2SaveSlots ? v2SaveSlots->LastError() : openError;
}

bool DataHandler::PrepareForAuthenticatedAccountSwitch() {
    // A second call keeps the phase stored by the first; storing again would replace it with the
    // cleared one, and Cancel would restore that.
    if (!v2SaveSlots || phaseBeforeAccountSwitch) {
        phase.bootstrapCompleted = false;
        return v2SaveSlots != nullptr;
    }
    const SyncPhase before = std::exchange(phase, {});
    DisableUploads();
    StopSaving();

    const std::string& owner = v2SaveSlots->ActiveOwnerUserId();
    // The record is flushed only into a provisional slot or the signed-in user's own slot. Any
    // other slot is left without this last save.
    const bool mayFlush = SaveOwnerGuard::IsProvisionalSlot(owner) || owner == SignedInUserId();
    if (mayFlush && !Reported(v2SaveSlots->Save(inGameData, true))) return false;
    // Stored only after the flush succeeded, as its presence is what marks the switch as prepared.
    phaseBeforeAccountSwitch = before;
    return true;
}

void DataHandler::CancelPreparedAccountSwitch() {
    if (!phaseBeforeAccountSwitch) return;
    phase = *std::exchange(phaseBeforeAccountSwitch, std::nullopt);
    StartSaving();
}

bool DataHandler::SelectAuthenticatedSaveSlot(std::string userId, std::optional<bool> isGuest, std::string localEmail,
                                              bool requireFresh) {
    // Selecting the slot that is already active needs no preparation, so autosave and sync phase
    // carry on, unless a fresh slot is required.
    const bool leavesSlot = requireFresh || (v2SaveSlots && v2SaveSlots->ActiveOwnerUserId() != userId);
    if (leavesSlot && !EnsureSwitchPrepared()) return false;
    return FinishSwitch(v2SaveSlots && v2SaveSlots->TrySelectAuthenticated(inGameData, userId, isGuest, localEmail,
                                                                           leavesSlot, requireFresh));
}

bool DataHandler::SelectProvisionalSaveSlot() {
    // The order matters: EnsureSwitchPrepared returns false without storage, so v2SaveSlots is not
    // null on the right.
    return EnsureSwitchPrepared() && FinishSwitch(v2SaveSlots->TrySelectProvisional(inGameData, true));
}

bool DataHandler::ResetProvisionalSaveSlot() {
    return EnsureSwitchPrepared() && FinishSignOut(v2SaveSlots->TryResetProvisional());
}

// Unlike the other switches it does not prepare by itself: without an earlier preparation it
// returns false and deletes nothing.
bool DataHandler::CompleteDeletedAccountCleanup(std::string deletedUserId) {
    return phaseBeforeAccountSwitch &&
           FinishSignOut(v2SaveSlots->TryDeleteAuthenticatedAndResetProvisional(deletedUserId));
}

bool DataHandler::EnsureSwitchPrepared() {
    return phaseBeforeAccountSwitch || PrepareForAuthenticatedAccountSwitch();
}

// On success the new slot's record takes over and Cancel has nothing left to restore. Saving is
// not restarted here; a later step such as FinishCloudSync does that.
bool DataHandler::FinishSwitch(bool succeeded) {
    if (!Reported(succeeded)) return false;
    SetRecord(v2SaveSlots->CurrentData());
    phaseBeforeAccountSwitch.reset();
    return true;
}

bool DataHandler::FinishSignOut(bool succeeded) {
    if (succeeded) DisableUploads();
    return FinishSwitch(succeeded);
}

// Passes the result through, so it can wrap a storage call inside a condition. A failure is
// logged, and an owner mismatch also starts the recovery, which may replace inGameData before this
// returns.
bool DataHandler::Reported(bool succeeded) {
    if (succeeded) return true;
    // Copied, because the recovery makes further storage calls that may change the last error.
    const std::string reason = v2SaveSlots ? v2SaveSlots->LastError() : "V2 storage is unavailable.";
    if (v2SaveSlots && v2SaveSlots->OwnerMismatchBlocked()) {
        HandleV2OwnerMismatch(reason);
    } else {
        Log::Error("[SaveIntegrity] {}", reason);
    }
    return false;
}

// Uploads and autosave stop first, so the mismatched record goes nowhere while the right slot
// loads: the provisional one when nobody is signed in, otherwise the user's own. Local saving then
// resumes, but uploads stay off until a sync completes.
void DataHandler::HandleV2OwnerMismatch(std::string_view reason) {
    Log::Error("[SaveIntegrity] OWNER-MISMATCH blocked: {}", reason.empty() ? "ownership invariant failed" : reason);
    if (!v2SaveSlots) return;
    DisableUploads();
    StopSaving();

    const std::string userId = SignedInUserId();
    const bool reloaded = userId.empty() ? v2SaveSlots->TrySelectProvisional(inGameData, true)
                                         : v2SaveSlots->TryReloadAuthenticated(userId);
    // Only logged: reporting this failure could start another recovery.
    if (!reloaded) return Log::Error("[SaveIntegrity] Safe owner reload failed: {}", v2SaveSlots->LastError());
    FinishSwitch(true);
    StartSaving();
}

bool DataHandler::TryGetV2ReconcileEnvelope(SaveEnvelopeV2& envelope) {
    return Reported(v2SaveSlots && v2SaveSlots->TryGetActiveEnvelope(envelope));
}

bool DataHandler::TryApplyV2ReconcileDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloudEnvelope,
                                              const std::string& cloudStorageVersion, bool& uploadLocal) {
    uploadLocal = false;
    // Checked before the decision reaches storage, so another user's envelope cannot be merged
    // into this slot. A null envelope has no owner to check.
    if (cloudEnvelope && cloudEnvelope->ownerUserId != SignedInUserId()) {
        HandleV2OwnerMismatch("cloud reconcile owner does not match the current session userId");
        return false;
    }
    if (!Reported(v2SaveSlots &&
                  v2SaveSlots->TryApplyReconcileDecision(decision, cloudEnvelope, cloudStorageVersion, uploadLocal))) {
        return false;
    }
    SetRecord(v2SaveSlots->CurrentData());
    // During a first sync FinishCloudSync tells the listeners, so here they are told only when
    // sync was already complete.
    if (CloudSyncCompleted()) TellCloudSyncCompleted();
    return true;
}

// Checks the snapshot against both the active slot's owner and the signed-in user. On refusal the
// recovery has already run, so callers should read the record afresh.
bool DataHandler::TryAuthorizeV2CloudWrite(const SaveEnvelopeV2& snapshot, std::string& error) {
    if (SaveOwnerGuard::TryValidateEnvelope(snapshot, V2ActiveSlotOwnerUserId(), SignedInUserId(), error)) {
        return true;
    }
    HandleV2OwnerMismatch(error);
    return false;
}

bool DataHandler::TryAcknowledgeV2CloudWrite(const SaveEnvelopeV2& snapshot, const std::string& cloudStorageVersion,
                                             bool& markedClean) {
    markedClean = false;
    std::string error;
    // Ownership is checked again after the upload, since the account may have changed meanwhile.
    // The version and hash are those of the uploaded snapshot, as the record may have moved on.
    return TryAuthorizeV2CloudWrite(snapshot, error) &&
           Reported(v2SaveSlots->TryAcknowledgeCloudWrite(snapshot.progressVersion, snapshot.contentHash,
                                                          cloudStorageVersion, markedClean));
}

bool DataHandler::TryMarkV2StillDirty(const SaveEnvelopeV2& snapshot) {
    std::string error;
    return TryAuthorizeV2CloudWrite(snapshot, error) && Reported(v2SaveSlots->TryMarkStillDirty());
}

bool DataHandler::TryMarkV2MigrationPending() {
    return Reported(v2SaveSlots && v2SaveSlots->TryMarkMigrationPending());
}

bool DataHandler::TryGetV2LegacyDisplayNameMigratedFor(const std::string& userId, std::string& migratedName) {
    // Cleared first, so a failed lookup does not leave an older name with the caller.
    migratedName.clear();
    return Reported(v2SaveSlots && v2SaveSlots->TryGetLegacyDisplayNameMigratedFor(userId, migratedName));
}

bool DataHandler::TrySetV2LegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName) {
    return Reported(v2SaveSlots && v2SaveSlots->TrySetLegacyDisplayNameMigratedFor(userId, playerName));
}
