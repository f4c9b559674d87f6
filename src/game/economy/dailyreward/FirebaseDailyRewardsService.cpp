/*
 * Keeps the player's reward progress in backend storage and sends claims to a server function.
 * Loads and saves need a client and a session; a save that cannot be delivered goes into a single
 * slot in the preferences, which OnUpdate tries to upload again at intervals. Backend failures
 * come back as return values, so callers do not have to catch them. The error texts of failed
 * claims matter, because the reward popup decides by them whether to claim locally.
 */
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"

#include "engine/core/Clock.h"
#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/EventHandler.h"
#include "net/backend/Client.h"

namespace {

Ref<FirebaseDailyRewardsService> instance;

// Reading and writing are limited to the owner, so other players' sessions cannot reach the
// record.
backend::StoredObject ProgressObject(const PlayerRewardProgress& progress) {
    return {.collection = FirebaseDailyRewardsService::CollectionName,
            .key = FirebaseDailyRewardsService::ProgressKey,
            .value = progress.ToJson(),
            .read = backend::Permission::Owner,
            .write = backend::Permission::Owner};
}

backend::ObjectId ProgressId(const std::string& userId) {
    return {FirebaseDailyRewardsService::CollectionName, FirebaseDailyRewardsService::ProgressKey, userId};
}

}  // namespace

Ref<FirebaseDailyRewardsService> FirebaseDailyRewardsService::Instance() {
    return instance;
}

void FirebaseDailyRewardsService::OnCreate() {
    if (instance) {
        // A second service destroys its own object and returns before subscribing, so one sign-in
        // does not start the set-up twice.
        GetObject().Destroy();
        return;
    }
    instance = this;
    // The record is looked up by user id, so its set-up has to wait for a session.
    EventHandler::OnSignedIn.Add(*this, [this] { InitializeCollectionIfNeeded(); });
}

void FirebaseDailyRewardsService::OnUpdate() {
    // Runs every frame, but the retry time moves only when an upload is attempted. Progress queued
    // after the interval has passed therefore goes out on the next frame with a network.
    if (HasInternetConnection() && Clock::Reached(nextPendingRetryTime)) TrySendPending();
}

bool FirebaseDailyRewardsService::HasInternetConnection() {
    return platform::IsNetworkReachable();
}

// Writes a default record for a user who has none and leaves an existing one as it is. A failure
// is not retried here; the next sign-in tries again.
Task<> FirebaseDailyRewardsService::InitializeCollectionIfNeeded() {
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!client || !session) {
        Log::Warning("[DailyReward] Session not ready; skipping collection initialization.");
        co_return;
    }
    try {
        const auto stored = co_await client->ReadObject(session, ProgressId(session->userId));
        if (stored) {
            Log::Info("[DailyReward] Collection already exists for user: {}", session->userId);
            co_return;
        }
        co_await client->WriteObject(session, ProgressObject({}));
        Log::Info("[DailyReward] Collection initialized for user: {}", session->userId);
    } catch (const backend::BackendError& error) {
        if (error.IsApi()) Log::Error("[DailyReward] InitializeCollectionIfNeeded failed: {}", error.what());
    } catch (const std::exception&) {
    }
}

// Separates a server that answered without a record from one that gave no usable progress, since
// the caller treats the two differently.
Task<FirebaseDailyRewardsService::Loaded> FirebaseDailyRewardsService::LoadProgressAsync() {
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!client || !session) {
        Log::Warning("[DailyReward] No session. Returning default progress.");
        co_return Loaded{};
    }
    std::optional<backend::StoredObject> stored;
    try {
        stored = co_await client->ReadObject(session, ProgressId(session->userId));
    } catch (const std::exception& error) {
        Log::Error("[DailyReward] LoadProgressAsync failed: {}", error.what());
        co_return Loaded{};
    }
    if (!stored) {
        Log::Info("[DailyReward] No progress found on server. Returning default.");
        // NotFound tells the caller that the server was reached and this player has no progress
        // yet.
        co_return Loaded{.source = Source::NotFound};
    }
    try {
        // An empty result and a parse error both end in the same default below.
        if (auto progress = PlayerRewardProgress::FromJson(stored->value))
            co_return Loaded{.progress = std::move(*progress), .source = Source::Server};
        Log::Warning("[DailyReward] Stored progress is invalid. Returning default: it is empty.");
    } catch (const JsonError& error) {
        Log::Warning("[DailyReward] Stored progress is invalid. Returning default: {}", error.what());
    }
    co_return Loaded{};
}

// Returns true only when the server stored the record. The progress is taken by value, so the
// coroutine keeps its own copy while it waits.
Task<bool> FirebaseDailyRewardsService::SaveProgressAsync(PlayerRewardProgress progress) {
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!client || !session) {
        Log::Warning("[DailyReward] Session not ready; the progress is queued.");
        QueuePendingProgress(progress);
        co_return false;
    }
    if (!HasInternetConnection()) {
        Log::Warning("[DailyReward] Offline; the progress is queued.");
        QueuePendingProgress(progress);
        co_return false;
    }
    try {
        co_await client->WriteObject(session, ProgressObject(progress));
        Log::Info("[DailyReward] Progress saved.");
        co_return true;
    } catch (const backend::BackendError& error) {
        Log::Error("[DailyReward] SaveProgressAsync failed: {}", error.what());
        // An API error means the server answered and refused, and sending the same record again
        // would not be a matter of waiting. Other failures are queued for a later try.
        if (!error.IsApi()) QueuePendingProgress(progress);
    } catch (const std::exception& error) {
        Log::Error("[DailyReward] SaveProgressAsync failed: {}", error.what());
        QueuePendingProgress(progress);
    }
    co_return false;
}

// There is one slot and the newest progress replaces the older. That is enough because each record
// holds the full state, not a single claim.
void FirebaseDailyRewardsService::QueuePendingProgress(const std::optional<PlayerRewardProgress>& progress) {
    if (!progress) return;
    Preferences::SetString(PendingKey, progress->ToJson());
    Preferences::Save();
}

void FirebaseDailyRewardsService::TrySendPending() {
    // The in-flight flag keeps a slow upload from being started again by the following frames.
    if (pendingUploadInFlight || !Preferences::Has(PendingKey) || !HasInternetConnection()) return;
    pendingUploadInFlight = true;
    // Moved on before the entry is parsed, so an unreadable one is logged once per interval and
    // not every frame.
    nextPendingRetryTime = Clock::Realtime() + PendingRetryInterval;
    std::optional<PlayerRewardProgress> progress;
    try {
        progress = PlayerRewardProgress::FromJson(Preferences::GetString(PendingKey));
        if (!progress) Log::Warning("[DailyReward] Pending reward save is empty.");
    } catch (const JsonError& error) {
        Log::Warning("[DailyReward] Pending reward save is invalid: {}", error.what());
    }
    if (!progress) {
        // SendPending, which normally clears the flag, is not reached on this path.
        pendingUploadInFlight = false;
        return;
    }
    SendPending(std::move(*progress));
}

Task<> FirebaseDailyRewardsService::SendPending(PlayerRewardProgress progress) {
    Log::Info("[DailyReward] Uploading pending offline reward...");
    const bool saved = co_await SaveProgressAsync(std::move(progress));
    // The slot is emptied only after a confirmed save; until then the entry stays for the next
    // interval, also across a restart.
    if (saved) {
        Preferences::Delete(PendingKey);
        Preferences::Save();
    }
    // Reached after failures too, because SaveProgressAsync turns them into false.
    pendingUploadInFlight = false;
}

// Checks what can be known on the device first, then asks the server and returns its verdict. It
// changes neither progress nor wallet; the caller does that from the result.
Task<DailyRewardClaimResult> FirebaseDailyRewardsService::ClaimRewardAsync(
    int dayIndex, std::optional<FirebaseDayReward> reward, std::optional<PlayerRewardProgress> currentProgress) {
    if (!reward) co_return DailyRewardClaimResult::Fail("Missing reward data.");
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!client || !session) co_return DailyRewardClaimResult::Fail("Backend session not ready.");
    if (!HasInternetConnection()) co_return DailyRewardClaimResult::Fail("No internet connection.");

    // Without progress the request reports week 0 and a last claim of 0, the value that stands for
    // never claimed.
    const DailyRewardClaimRequest request{.dayIndex = dayIndex,
                                          .currentWeek = currentProgress ? currentProgress->currentWeek : 0,
                                          .rewardType = reward->type,
                                          .amount = reward->amount,
                                          .clientLastClaimUtc = currentProgress ? currentProgress->lastClaimUtc : 0};
    try {
        const std::string payload = co_await client->CallFunction(session, ClaimRpcId, request.ToJson());
        if (payload.empty()) co_return DailyRewardClaimResult::Fail("Empty server claim response.");
        std::optional<DailyRewardClaimResult> result = DailyRewardClaimResult::FromJson(payload);
        if (!result) co_return DailyRewardClaimResult::Fail("Invalid server claim response.");
        // Gives the caller a text to log. It contains none of the popup's fallback phrases, so it
        // counts as a refusal.
        if (!result->success && result->error.empty()) result->error = "Server rejected daily reward claim.";
        co_return std::move(*result);
    } catch (const backend::BackendError& error) {
        // The kind of error changes only the log level; in both cases the message is handed on as
        // the claim's error.
        if (error.IsApi()) {
            Log::Warning("[DailyReward] ClaimRewardAsync rejected by server: {}", error.what());
        } else {
            Log::Error("[DailyReward] ClaimRewardAsync failed: {}", error.what());
        }
        co_return DailyRewardClaimResult::Fail(error.what());
    } catch (const std::exception& error) {
        Log::Error("[DailyReward] ClaimRewardAsync failed: {}", error.what());
        co_return DailyRewardClaimResult::Fail(error.what());
    }
}
