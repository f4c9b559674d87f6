/*
 * Remembers the last room with its map and scene as text in the device preferences, together with
 * the UTC tick count of the save. Save and Clear both flush the preferences, and the readers go
 * back to them at each call, so no copy in memory can fall out of step.
 */
#include "game/online/MultiplayerSession.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {

constexpr std::string_view kRoomKey = "mp.lastRoom";
constexpr std::string_view kMapKey = "mp.lastMap";
constexpr std::string_view kSceneKey = "mp.lastScene";
constexpr std::string_view kTimeKey = "mp.lastTime";
constexpr double kFreshTime = 300;  ///< s

}  // namespace

void MultiplayerSession::Save(const std::string& roomName, const std::string& mapName, const std::string& sceneName) {
    if (roomName.empty()) return;
    Preferences::SetString(kRoomKey, roomName);
    Preferences::SetString(kMapKey, mapName);
    Preferences::SetString(kSceneKey, sceneName.empty() ? kDefaultScene : sceneName);
    Preferences::SetString(kTimeKey, std::to_string(DateTime::UtcNow().ticks));
    Preferences::Save();
    Log::Info("[MultiplayerSession] Saved last room: '{}' map='{}' scene='{}'", roomName, mapName, sceneName);
}

void MultiplayerSession::Clear() {
    // The room key stands for the whole record, since Save writes nothing without a room name.
    if (!Preferences::Has(kRoomKey)) return;
    for (const std::string_view key : {kRoomKey, kMapKey, kSceneKey, kTimeKey}) Preferences::Delete(key);
    Preferences::Save();
    Log::Info("[MultiplayerSession] Cleared last room.");
}

bool MultiplayerSession::HasFreshSession() {
    const auto ticks = Format::ParseInt64(Preferences::GetString(kTimeKey));
    // A time that does not parse counts as no session at all.
    if (LastRoomName().empty() || !ticks) return false;
    const DateTime savedAt{*ticks};
    // A save made 299 s ago is still fresh; at 300 s it no longer is.
    return savedAt.IsValid() && DateTime::UtcNow().SecondsSince(savedAt) < kFreshTime;
}

std::string MultiplayerSession::LastRoomName() {
    return Preferences::GetString(kRoomKey);
}

std::string MultiplayerSession::LastMapName() {
    return Preferences::GetString(kMapKey);
}

std::string MultiplayerSession::LastSceneName() {
    return Preferences::GetString(kSceneKey, kDefaultScene);
}
