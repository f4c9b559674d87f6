/*
 * Moves the active save between the local store and the cloud. Uploads go through one queue, built
 * at first need together with its transport; downloads use that same transport directly, so a
 * session refresh hook set once serves both. The store is told when a cloud read begins, and the
 * outcome decides how it goes on saving. An acknowledged upload also rewrites the public profile
 * from the snapshot that was sent.
 */
#include "game/accounts/PlayerLocalDataGetter.h"

#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/DataHandlerSaveSyncState.h"
#include "game/accounts/cloud/NakamaSaveSyncTransport.h"
#include "game/accounts/cloud/PublicProfile.h"
#include "game/accounts/cloud/SaveSyncCoordinator.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"

void PlayerLocalDataGetter::OnCreate() {
    SingeltonBase::OnCreate();
    const auto store = DataHandler::Instance();
    // The store must exist by now: without it nothing is subscribed, and this method does not try
    // again.
    if (IsInstance() && store) store->OnCloudUploadRequested.Add(*this, &PlayerLocalDataGetter::RequestV2CloudUpload);
}

Task<> PlayerLocalDataGetter::RequestV2CloudUpload(std::string reason) {
    const SaveSyncResult result = co_await RequestV2CloudUploadAsync(std::move(reason));
    if (!result.IsSuccess())
        Log::Warning("[SaveIntegrity] V2 cloud upload {}: {}", NameOf(result.Outcome), result.Reason);
}

Task<SaveSyncResult> PlayerLocalDataGetter::RequestV2CloudUploadAsync(std::string reason) {
    EnsureV2Coordinator();
    return v2SyncCoordinator->EnqueueLatestAsync(std::move(reason));
}

Task<> PlayerLocalDataGetter::UpdatePrivatePlayerData(std::function<void(bool)> callback) {
    const SaveSyncResult result = co_await RequestV2CloudUploadAsync("legacy-writer-call");
    if (callback) callback(result.IsSuccess());
}

Task<CloudReadResult> PlayerLocalDataGetter::GetPlayerPrivateDataAsync() {
    const auto store = DataHandler::Instance();
    const std::string userId = NakamaSessionHolder::UserId();
    if (!store || userId.empty()) co_return CloudReadResult::Failed;

    // Starts as Failed without an upload, so an exception in the block below ends in the same
    // branch as a failed read.
    V2CloudReconcileCompletion completion;
    try {
        EnsureV2Coordinator();
        store->BeginCloudSync();
        completion = co_await CloudRead::ReconcileAsync(*v2Transport, userId);
    } catch (const std::exception& error) {
        Log::Warning("[SaveIntegrity] V2 reconcile failed: {}", error.what());
    }

    switch (completion.Outcome) {
        case CloudReadResult::Conflict: store->BlockForV2SaveConflict(); break;
        case CloudReadResult::Failed: store->ResumeLocalOnlySaving(); break;
        default: store->FinishCloudSync();
    }
    // UploadLocal comes true only with Loaded. The push follows the switch because the upload
    // queue counts as locked until the sync is completed.
    if (completion.UploadLocal) store->PushCloudSaveNow();
    co_return completion.Outcome;
}

Task<> PlayerLocalDataGetter::GetPlayerPrivateData(std::function<void(CloudReadResult)> onComplete) {
    const CloudReadResult result = co_await GetPlayerPrivateDataAsync();
    if (onComplete) onComplete(result);
}

Task<> PlayerLocalDataGetter::UpdateProfileData() {
    auto& record = *DataHandler::Instance()->inGameData;
    ProfileData profile = PublicProfile::From(record.playerData, record.playerData.playerID);
    // The new profile is built from the player data alone, so these two are carried over from the
    // old profile before it is replaced.
    profile.XP = record.profileData.XP;
    profile.playerStats = record.profileData.playerStats;
    record.profileData = profile;
    try {
        co_await PublicProfile::WriteAsync(std::move(profile));
        Log::Info("Profile data updated successfully in Nakama.");
    } catch (const std::exception& error) {
        Log::Warning("Failed to update profile data in Nakama: {}", error.what());
    }
}

void PlayerLocalDataGetter::ConfigureV2SessionRefreshHook(std::function<Task<bool>()> refreshHook) {
    EnsureV2Coordinator();
    v2Transport->SessionRefreshHook = std::move(refreshHook);
}

void PlayerLocalDataGetter::EnsureV2Coordinator() {
    // The subscription below must happen once per queue, and the refresh hook lives on this
    // transport, so neither object is made anew.
    if (v2SyncCoordinator) return;
    v2Transport = std::make_shared<NakamaSaveSyncTransport>();
    v2SyncCoordinator =
        std::make_shared<SaveSyncCoordinator>(v2Transport, std::make_shared<DataHandlerSaveSyncState>());
    v2SyncCoordinator->SnapshotAcknowledged.Add(*this, &PlayerLocalDataGetter::OnV2SnapshotAcknowledged);
}

Task<> PlayerLocalDataGetter::OnV2SnapshotAcknowledged(const SaveEnvelopeV2& snapshot) {
    try {
        // Uses the acknowledged snapshot, not the active record, which may have moved on since. A
        // failure is only logged and leaves the upload acknowledged.
        co_await PublicProfile::WriteAsync(PublicProfile::From(snapshot.progress, snapshot.ownerUserId));
    } catch (const std::exception& error) {
        Log::Warning("[SaveIntegrity] Public profile projection failed: {}", error.what());
    }
}
