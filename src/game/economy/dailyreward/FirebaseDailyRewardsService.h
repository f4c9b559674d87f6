#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/economy/dailyreward/RewardProgress.h"

/// Keeps the seven-day reward's progress on the backend, in "DailyReward"/"Progress" of the signed-in player, and
/// sends each day's claim to the server. A progress that could not be uploaded waits in "PendingRewardSave" until an
/// upload succeeds. One service a scene; it never touches the player's currencies.
class FirebaseDailyRewardsService : public Component {
public:
    static constexpr const char* CollectionName = "DailyReward";
    static constexpr const char* ProgressKey = "Progress";
    static constexpr const char* ClaimRpcId = "daily_reward_claim";
    static constexpr const char* PendingKey = "PendingRewardSave";
    static constexpr double PendingRetryInterval = 10.0;  ///< s

    /// Where a loaded progress came from.
    enum class Source { Server, NotFound, Unavailable };
    struct Loaded {
        PlayerRewardProgress progress;
        Source source = Source::Unavailable;
    };

    static Ref<FirebaseDailyRewardsService> Instance();

    /// Makes sure the player's progress object exists.
    Task<> InitializeCollectionIfNeeded();
    /// Never fails: a new record, with where it came from, when the server has none or cannot be asked.
    Task<Loaded> LoadProgressAsync();
    /// True when the backend acknowledged the write.
    Task<bool> SaveProgressAsync(PlayerRewardProgress progress);
    /// Never fails: a refusal or failure comes back in `error`.
    Task<DailyRewardClaimResult> ClaimRewardAsync(int dayIndex, std::optional<FirebaseDayReward> reward,
                                                  std::optional<PlayerRewardProgress> currentProgress);

    static void QueuePendingProgress(const std::optional<PlayerRewardProgress>& progress);
    static bool HasInternetConnection();
    void TrySendPending();

    bool pendingUploadInFlight = false;
    double nextPendingRetryTime = 0;  ///< s of real time

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Task<> SendPending(PlayerRewardProgress progress);
};
