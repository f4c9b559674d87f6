/*
 * Waits for the trusted clock and a backend session, then repeats a check for whether the missions
 * are due for a reset. The check reads the last reset from the backend, compares it with now,
 * resets the missions and writes now back. The backend holds the only copy of that instant, so the
 * component remembers nothing between passes.
 */
#include "game/economy/time/FireBaseTimers.h"

#include "engine/scene/Scene.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/DriveSession.h"
#include "game/common/clock/SecureTime.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/playerdata/SavedData.h"
#include "net/backend/Client.h"

DateTime FireBaseTimers::GetServerTimeUtcNow() {
    return SecureTime::IsInitialized() ? SecureTime::UtcNow() : DateTime::UtcNow();
}

Task<std::optional<DateTime>> FireBaseTimers::GetServerTimeUtc() {
    co_return GetServerTimeUtcNow();
}

void FireBaseTimers::ServerTimeLoop() {
    // `StartUp` waits for the session only once; each pass looks again, as it may be gone by then.
    if (!SecureTime::IsInitialized() || !NakamaSessionHolder::Session() || DriveSession::Current()) return;
    CheckMissionReset();
}

// An error of the reset itself ends the pass in the log; the next pass runs as usual.
Task<> FireBaseTimers::CheckMissionReset() {
    // Taken before the read, so the instant that is compared is also the one saved, however long
    // the backend takes.
    const DateTime now = GetServerTimeUtcNow();
    const std::optional<DateTime> last = co_await GetLastResetTime();
    // With 24 hours the limit is 86400 s: at 86399 s the pass ends, at 86400 s it resets. The next
    // period counts from the pass that reset, not from a fixed hour of the day.
    if (!last || now.SecondsSince(*last) < resetHours * 3600) co_return;

    if (const auto missions = MissionsHandler::TryGetExisting()) missions->ResetAllMissions();
    if (::PlayerData* progress = SavedData::TryGetPlayerData()) progress->recentAchievements.clear();
    // Comes after the reset. A failed write is only logged and leaves the old instant, by which
    // the next pass is due again.
    co_await SaveLastResetTime(now);
    Log::Info("[ServerTimer] Daily mission reset triggered at: {}", now.ToString("yyyy-MM-dd HH:mm:ssZ"));
}

Task<std::optional<DateTime>> FireBaseTimers::GetLastResetTime() {
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    std::optional<backend::StoredObject> stored;
    try {
        // Thrown into the catch below, so that a missing session ends like a failed read: no
        // answer and no reset.
        if (!client || !session) throw std::runtime_error("No backend session.");
        stored = co_await client->ReadObject(session, {kCollection, kKey, NakamaSessionHolder::UserId()});
    } catch (const std::exception& error) {
        Log::Warning("[ServerTimer] Failed to read reset time: {}", error.what());
        co_return std::nullopt;
    }
    // The minimum instant lies far more than 24 hours back, so a player with nothing stored is due
    // at once.
    if (!stored) co_return DateTime{};
    if (const std::optional<DateTime> parsed = DateTime::Parse(stored->value)) co_return *parsed;
    Log::Warning("[ServerTimer] Failed to read reset time: the stored text is not an instant.");
    co_return DateTime{};
}

Task<> FireBaseTimers::SaveLastResetTime(DateTime time) {
    const auto client = NakamaSessionHolder::NakamaClient();
    try {
        if (!client) throw std::runtime_error("No backend client.");
        co_await client->WriteObject(NakamaSessionHolder::Session(), {.collection = kCollection,
                                                                      .key = kKey,
                                                                      .value = time.ToIso(),
                                                                      .read = backend::Permission::None,
                                                                      .write = backend::Permission::None});
    } catch (const std::exception& error) {
        Log::Warning("[ServerTimer] Failed to save reset time: {}", error.what());
    }
}

void FireBaseTimers::OnCreate() {
    GetObject().KeepAcrossScenes();
}

void FireBaseTimers::OnStart() {
    Start(StartUp());
}

Routine FireBaseTimers::StartUp() {
    co_await Until([] { return SecureTime::IsInitialized(); });
    co_await Until([] { return NakamaSessionHolder::Session() != nullptr; });
    Log::Info("[ServerTimer] Ready. Server time: {}", SecureTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ssZ"));
    CallEvery(0, checkInterval, [this] { ServerTimeLoop(); });
}
