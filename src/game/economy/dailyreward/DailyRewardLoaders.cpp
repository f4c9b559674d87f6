/*
 * Supplies the weeks of daily rewards in two separate ways. One loader builds a week from the
 * game's own rewards asset and names the active week by the calendar. The other makes sure that
 * the backend stores a week record, writing one if its key is not found. That check runs by itself
 * at the start when a session exists, or on demand through a routine that waits for it and logs a
 * failure.
 */
#include "game/economy/dailyreward/DailyRewardLoaders.h"

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/dailyreward/RewardsData.h"
#include "net/backend/Client.h"

namespace {

// Set when a loader is created; a later one takes the place of an earlier one.
Ref<FirebaseDailyRewardLoader> loaderInstance;

std::string WeekJson(const FirebaseWeekData& week) {
    // The ordered variant writes the keys in the order given here, where plain `json` would sort
    // them by name.
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const FirebaseDayReward& day : week.days)
        days.push_back({{"type", day.type}, {"amount", day.amount}, {"isExclusivePaint", day.isExclusivePaint}});
    return nlohmann::ordered_json{{"days", std::move(days)}}.dump();
}

/// The ISO 8601 week of the year: weeks start on Monday, and week 1 holds the year's first Thursday.
int IsoWeekNumber(const DateTime& date) {
    const int day = date.DayNumber();  // day 0, 1 January of year 1, was a Monday
    // `day % 7` is 0 on a Monday, so this is the Thursday of the same week, and its year is the
    // one the week belongs to. Friday, 1 January 2021 leads to Thursday, 31 December 2020. That
    // lies 365 days after 1 January 2020, and 365 / 7 + 1 gives week 53.
    const int thursday = day - day % 7 + 3;
    const int year = DateTime{thursday * DateTime::kTicksPerDay}.ToFields().year;
    const int firstOfYear = DateTime::FromFields({.year = year, .month = 1, .day = 1})->DayNumber();
    return (thursday - firstOfYear) / 7 + 1;
}

}  // namespace

Ref<FirebaseDailyRewardLoader> FirebaseDailyRewardLoader::Instance() {
    return loaderInstance;
}

void FirebaseDailyRewardLoader::OnCreate() {
    loaderInstance = this;
}

Task<FirebaseWeekData> FirebaseDailyRewardLoader::LoadWeekData(std::string weekName) {
    // Nothing is awaited: the week comes from the asset at hand, and the task merely wraps it.
    co_return BuildWeek(weekName);
}

// Never reports a problem to the caller. If the asset, the week or its rewards are absent, it logs
// an error and returns a week of default days.
FirebaseWeekData FirebaseDailyRewardLoader::BuildWeek(const std::string& weekName) const {
    FirebaseWeekData week;
    // Every name other than "WeekB" selects the first week.
    const int index = weekName == "WeekB" ? 1 : 0;
    if (!rewardsData) {
        Log::Error("[DailyRewardLoader] The reward weeks asset is not assigned.");
    } else if (index >= static_cast<int>(rewardsData->dailyRewrdsWeek.size())) {
        Log::Error("[DailyRewardLoader] RewardsData has no entry at week index {} for '{}'.", index, weekName);
    } else if (const auto& days = rewardsData->dailyRewrdsWeek[index].rewards; days.empty()) {
        Log::Error("[DailyRewardLoader] RewardsData week '{}' has no rewards.", weekName);
    } else {
        // Stops at the shorter of the two lists. Days beyond it, and days whose entry is null,
        // keep their defaults.
        for (std::size_t i = 0; i < week.days.size() && i < days.size(); ++i) {
            if (!days[i]) continue;
            week.days[i] = {RewardTypeName(days[i]->types), days[i]->amount, days[i]->isExclusivePaint};
        }
        Log::Info("[DailyRewardLoader] Loaded week '{}' (index {}).", weekName, index);
    }
    return week;
}

std::string FirebaseDailyRewardLoader::LoadActiveWeekName() {
    // Odd weeks are "WeekA". The change falls on Monday at midnight UTC, whatever the player's
    // time zone. These names must match the test in `BuildWeek`.
    return IsoWeekNumber(DateTime::UtcNow()) % 2 == 1 ? "WeekA" : "WeekB";
}

void NakamaDailyRewardLoader::OnStart() {
    // Nobody awaits this task, so `PopulateAtStart` has to catch its exceptions itself.
    if (NakamaSessionHolder::Session()) PopulateAtStart();
}

Task<> NakamaDailyRewardLoader::PopulateAtStart() {
    try {
        co_await PopulateWeekDataIfMissing();
    } catch (const std::exception& error) {
        // The game pays from its own weeks; a backend out of reach only leaves this check for the next visit.
        Log::Warning("[DailyRewardLoader] The week data could not be checked: {}", error.what());
    }
}

Task<> NakamaDailyRewardLoader::PopulateWeekDataIfMissing() {
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    // Without a client or a session this ends quietly, and the caller cannot tell it from success.
    if (!client || !session) co_return;
    const backend::ObjectPage page = co_await client->ListObjects(session, Collection, "", 100);
    for (const backend::StoredObject& object : page.objects) {
        if (object.key != WeekKey) continue;
        Log::Info("[DailyRewardLoader] Week data already exists for '{}'.", WeekKey);
        co_return;
    }
    // Stores the days of a default week, not those of the rewards asset. The record is readable by
    // everyone and closed to later writes by clients, so the search for an existing one has to
    // come first.
    co_await client->WriteObject(session, {.collection = Collection,
                                           .key = WeekKey,
                                           .value = WeekJson({}),
                                           .read = backend::Permission::Public,
                                           .write = backend::Permission::None});
    Log::Info("[DailyRewardLoader] Week data populated for '{}'.", WeekKey);
}

Routine NakamaDailyRewardLoader::EnsureWeekData() {
    NakamaDailyRewardLoader* loader = scene::Find<NakamaDailyRewardLoader>();
    if (!loader) loader = &scene::NewObject("NakamaDailyRewardLoader").Add<NakamaDailyRewardLoader>();
    // The call itself starts the task; the loop looks once per frame whether it has finished,
    // without blocking the game.
    const Task<> populating = loader->PopulateWeekDataIfMissing();
    while (!populating.IsDone()) co_await NextFrame();
    try {
        // Rethrows what the task failed with. Without this call the failure would go unnoticed.
        populating.Result();
    } catch (const std::exception& error) {
        Log::Error("[DailyRewardLoader] The week data could not be ensured: {}", error.what());
    }
}

void NakamaDailyRewardLoader::StartEnsureWeekDataCoroutine() {
    Start(EnsureWeekData());
}
