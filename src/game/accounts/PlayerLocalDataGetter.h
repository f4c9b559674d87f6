#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/accounts/cloud/CloudRead.h"
#include "game/accounts/cloud/SaveSyncResult.h"
#include "game/common/SingeltonBase.h"

class NakamaSaveSyncTransport;
class SaveSyncCoordinator;

/// The bridge between the local save and its cloud copy. It also keeps the account's public profile up to date.
class PlayerLocalDataGetter : public SingeltonBase<PlayerLocalDataGetter> {
public:
    /// Each asks for an upload of the latest save. The first logs a request that did not succeed.
    Task<> RequestV2CloudUpload(std::string reason);
    Task<SaveSyncResult> RequestV2CloudUploadAsync(std::string reason);
    Task<> UpdatePrivatePlayerData(std::function<void(bool)> callback = {});

    /// Each reads the cloud copy and reconciles the local save with it, which may replace the active record. Uploads
    /// are locked meanwhile, and stay so unless the result is `Loaded`.
    Task<CloudReadResult> GetPlayerPrivateDataAsync();
    Task<> GetPlayerPrivateData(std::function<void(CloudReadResult)> onComplete = {});

    /// Writes the public profile from the active record now, without waiting for an upload.
    Task<> UpdateProfileData();

    /// `refreshHook` is asked for a new session when the backend refuses the held one.
    void ConfigureV2SessionRefreshHook(std::function<Task<bool>()> refreshHook);

private:
    void OnCreate() override;

    void EnsureV2Coordinator();
    Task<> OnV2SnapshotAcknowledged(const SaveEnvelopeV2& snapshot);

    std::shared_ptr<NakamaSaveSyncTransport> v2Transport;
    std::shared_ptr<SaveSyncCoordinator> v2SyncCoordinator;
};
