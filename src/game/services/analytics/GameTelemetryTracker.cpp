/*
 * Keeps play counts, play seconds and car choices in the device's preferences and answers
 * questions about them, such as the most played mode. One mode session can be open at a time:
 * starting another closes the first, and closing adds its seconds to the mode's total. A pause
 * closes the session and a resume reopens it from `active`, which therefore keeps its values after
 * the end. Garage events go through `LogEvent`, which writes only their name to the debug log.
 */
#include "game/services/analytics/GameTelemetryTracker.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/DataHandler.h"

namespace {

// The order settles ties in `GetBestMode`: the earlier mode wins, so with nothing counted yet the
// answer is "solo". Entries must be spelled the way `Normalize` returns them, or their counters
// are not found.
constexpr std::array kKnownModes{"solo", "traffic", "multiplayer", "tire_challenge", "tandem", "garage", "unknown"};
// Compared with a normalized source, so it has to stay lower case and without spaces.
constexpr std::string_view kResumeSource = "app_resume";

std::string SafeString(std::string_view value) {
    return Text::IsBlank(value) ? "unknown" : Text::Trim(value);
}

// Gives one preference key per mode however callers write it: " Tire Challenge " is trimmed,
// lowered and joined to "tire_challenge". A blank name becomes "unknown", which is a known mode
// too.
std::string Normalize(std::string_view value) {
    return Text::Replace(Text::ToLower(SafeString(value)), " ", "_");
}

std::string Key(std::string_view prefix, const auto& name) {
    return fmt::format("{}{}", prefix, name);
}

std::vector<std::string> KnownCarIds() {
    auto ids = Text::Split(Preferences::GetString(GameTelemetryTracker::KnownCarsKey), ',');
    // Splitting an unset list can leave an empty piece, which must not pass for a car id.
    std::erase(ids, "");
    return ids;
}

// Preferences are read here by exact key, so this list is what tells `GetMostSelectedCarId` which
// car counters exist. New ids go to the end, and a repeated or negative id leaves the list as it
// is.
void RememberCarId(int carId) {
    auto ids = KnownCarIds();
    if (carId < 0 || std::ranges::count(ids, std::to_string(carId)) > 0) return;
    ids.push_back(std::to_string(carId));
    Preferences::SetString(GameTelemetryTracker::KnownCarsKey, Text::Join(ids, ","));
}

// Null while there is no data handler or it holds no record, so callers test it before use.
const ProgressRecord* Record() {
    const auto store = DataHandler::TryGetExisting();
    return store ? store->inGameData.get() : nullptr;
}

// Both parts are needed: rim 0 of another category is not the factory rim.
bool IsFactoryRim(int rimId, RimCategory category) {
    return rimId == 0 && category == RimCategory::Manufacture;
}

// One rim other than the factory one is enough, either fitted or unlocked. An unlocked factory rim
// does not count.
bool HasOtherRims(const CarRimData& car) {
    const auto isBought = [](const RimState& rim) { return rim.unlocked && !IsFactoryRim(rim.rimId, rim.rimCategory); };
    return !IsFactoryRim(car.selectedRimId, car.selectedRimCategory) || std::ranges::any_of(car.rims, isBought);
}

}  // namespace

FirebaseParam::FirebaseParam(std::string_view name, std::string_view text)
    : name(name), stringValue(SafeString(text)), isString(true) {}

void GameTelemetryTracker::TrackModeSessionStarted(Name modeName, Name sceneName, int carId, Name carName,
                                                   Name source) {
    if (!enableTelemetry) return;
    const std::string mode = Normalize(modeName);
    // Has to run before `active` is replaced, since the seconds still belong to the old mode.
    TrackModeSessionEnded(mode == active.mode ? "mode_restarted" : "new_mode_started");
    // On a resume the name parameters are views into `active` itself. The new value is built
    // completely before it is assigned, so they are still good here, but they must not be read
    // after this line.
    active = {mode, SafeString(sceneName), carId, SafeString(carName), Time::Realtime()};
    modeSessionActive = true;
    // A resume continues a session already counted, so it adds no start; its seconds are still
    // added when it ends.
    if (Normalize(source) != kResumeSource) {
        Preferences::AddToInt(Key(ModeCountPrefix, mode), 1);
        Preferences::Save();
    }
    DebugLog(fmt::format("Mode start: {}, scene={}, car={}", mode, active.scene, carId));
}

void GameTelemetryTracker::TrackModeSessionEnded(Name, int, float) {
    // Clearing the flag in the same step makes a second end do nothing, so a quit after a pause
    // does not add the time twice.
    if (!enableTelemetry || !std::exchange(modeSessionActive, false)) return;
    // A clock that ran backwards counts as 0 rather than taking time away. A session of 89.6 s
    // adds 90.
    const int seconds = math::RoundToInt(std::max(0.0, Time::Realtime() - active.startRealtime));
    Preferences::AddToInt(Key(ModeSecondsPrefix, active.mode), seconds);
    DebugLog(fmt::format("Mode end: {}, duration={}s", active.mode, seconds));
    Preferences::Save();
}

void GameTelemetryTracker::TrackCarPreviewed(int carId, Name carName, bool owned, Name source) {
    LogEvent("car_previewed", {{"car_name", carName}, {"car_id", carId}, {"owned", owned}, {"source", source}});
}

void GameTelemetryTracker::TrackCarSelected(int carId, Name carName, Name source) {
    RememberCarId(carId);
    Preferences::AddToInt(Key(CarSelectPrefix, carId), 1);
    LogEvent("car_selected_detail", {{"car_name", carName}, {"car_id", carId}, {"source", source}});
}

void GameTelemetryTracker::TrackCarPurchased(int carId, Name carName, Name currencyType, int cost, Name source) {
    LogEvent("car_purchase_detail", {{"car_name", carName},
                                     {"car_id", carId},
                                     {"currency_type", currencyType},
                                     {"cost", cost},
                                     {"source", source}});
}

void GameTelemetryTracker::TrackCarUnlocked(int carId, Name carName, Name unlockSource, int value) {
    LogEvent("car_unlocked_detail",
             {{"car_name", carName}, {"car_id", carId}, {"unlock_source", unlockSource}, {"value", value}});
}

void GameTelemetryTracker::TrackCarRented(int carId, Name carName, Name rentSource, float durationHours, int cost) {
    // Sent as whole minutes: 1.5 hours become 90.
    const int minutes = math::RoundToInt(durationHours * 60.0);
    LogEvent("car_rented", {{"car_name", carName},
                            {"car_id", carId},
                            {"rent_source", rentSource},
                            {"duration_minutes", minutes},
                            {"cost", cost}});
}

void GameTelemetryTracker::TrackCustomizationPanelOpened(Name panelName, int carId) {
    LogEvent("customization_opened", {{"panel_name", panelName}, {"car_id", carId < 0 ? TryGetCurrentCarId() : carId}});
}

void GameTelemetryTracker::TrackDecalSelected(int carId, int decalIndex, Name decalType) {
    LogEvent("decal_selected", {{"car_id", carId}, {"decal_index", decalIndex}, {"decal_type", decalType}});
}

void GameTelemetryTracker::TrackDecalApplied(int carId, int decalIndex, Name decalType, int totalDecalsOnCar) {
    LogEvent("decal_applied", {{"car_id", carId},
                               {"decal_index", decalIndex},
                               {"decal_type", decalType},
                               {"total_decals", totalDecalsOnCar}});
}

void GameTelemetryTracker::TrackDecalRemoved(int carId, int decalIndex, int totalDecalsOnCar) {
    LogEvent("decal_removed", {{"car_id", carId}, {"decal_index", decalIndex}, {"total_decals", totalDecalsOnCar}});
}

void GameTelemetryTracker::TrackDecalsReset(int carId) {
    LogEvent("decals_reset", {{"car_id", carId}});
}

void GameTelemetryTracker::TrackDecalsPurchased(int carId, int count, int coinCost, int goldCost) {
    LogEvent("decals_purchased",
             {{"car_id", carId}, {"decal_count", count}, {"coin_cost", coinCost}, {"gold_cost", goldCost}});
}

void GameTelemetryTracker::TrackRimPreviewed(int carId, int rimId, Name category) {
    LogEvent("rim_previewed", {{"car_id", carId}, {"rim_id", rimId}, {"rim_category", category}});
}

void GameTelemetryTracker::TrackRimSelected(int carId, int rimId, Name category) {
    LogEvent("rim_selected", {{"car_id", carId}, {"rim_id", rimId}, {"rim_category", category}});
}

void GameTelemetryTracker::TrackRimPurchased(int carId, int rimId, Name category, Name currencyType, int cost) {
    LogEvent("rim_purchased", {{"car_id", carId},
                               {"rim_id", rimId},
                               {"rim_category", category},
                               {"currency_type", currencyType},
                               {"cost", cost}});
}

std::string GameTelemetryTracker::GetBestMode(Name prefix) const {
    std::vector<std::string> modes(kKnownModes.begin(), kKnownModes.end());
    // Lets a mode outside the known list compete while it is the latest one played. A mode that is
    // already listed appears twice, which does not change the result.
    if (!active.mode.empty()) modes.push_back(active.mode);
    return *std::ranges::max_element(modes, {}, [&](auto& mode) { return Preferences::GetInt(Key(prefix, mode)); });
}

int GameTelemetryTracker::GetMostSelectedCarId() {
    std::vector<int> ids;
    for (const std::string& text : KnownCarIds()) {
        // Entries that are not numbers are skipped.
        if (const auto id = Format::ParseInt(text)) ids.push_back(*id);
    }
    if (ids.empty()) return TryGetCurrentCarId();
    // With the list "7,3" and counts of 2 and 5 the answer is 3. At equal counts it is the car
    // that was chosen first.
    return *std::ranges::max_element(ids, {}, [](int id) { return Preferences::GetInt(Key(CarSelectPrefix, id)); });
}

// Falls back to the id stored on the device when no account id is known; the result can be empty
// if neither exists.
std::string GameTelemetryTracker::TryGetUserId() {
    const std::string userId = NakamaSessionHolder::UserId();
    return userId.empty() ? Preferences::GetString("UserID") : userId;
}

int GameTelemetryTracker::TryGetCurrentCarId() {
    return Record() ? Record()->CurrentCar : -1;
}

int GameTelemetryTracker::TryGetOwnedCarCount() {
    return Record() ? static_cast<int>(Record()->playerData.unlockedCars.size()) : 0;
}

bool GameTelemetryTracker::TryPlayerHasDecals() {
    // A car may have an entry with no decals left in it, so the entry alone proves nothing.
    const auto hasDecals = [](const auto& car) { return !car.value.empty(); };
    return Record() && std::ranges::any_of(Record()->playerData.carDecals._data, hasDecals);
}

bool GameTelemetryTracker::TryPlayerHasRims() {
    return Record() && std::ranges::any_of(Record()->playerData.carsRims.cars, HasOtherRims);
}

void GameTelemetryTracker::OnApplicationPause(bool paused) {
    if (paused) {
        // Noted before the session is closed, which clears the flag. Playing 60 s, pausing for 300
        // s and playing 30 s more thus gives 90 s and one start, and a pause outside a session
        // starts nothing on return.
        resumeModeAfterPause = modeSessionActive;
        TrackModeSessionEnded("app_pause");
    } else if (std::exchange(resumeModeAfterPause, false)) {
        TrackModeSessionStarted(active.mode, active.scene, active.carId, active.carName, kResumeSource);
    }
}

void GameTelemetryTracker::LogEvent(Name eventName, std::initializer_list<FirebaseParam>) const {
    if (enableTelemetry) DebugLog(eventName);
}

void GameTelemetryTracker::DebugLog(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[GameTelemetryTracker] {}", message);
}
