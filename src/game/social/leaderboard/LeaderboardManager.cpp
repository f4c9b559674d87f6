/*
 * Runs the leaderboard screen: tabs choose the period, categories choose the score type, and each
 * choice reloads the board through LeaderboardHandler. currentType and currentPeriod hold the
 * choice, so they must be set before a load starts. Replies arrive later and are checked before
 * they touch the screen. The two countdowns are redrawn from stored reset times, without asking
 * the backend again.
 */
#include "game/social/leaderboard/LeaderboardManager.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/leaderboard/LeaderboardHandler.h"
#include "game/social/leaderboard/LeaderboardRowUI.h"

using namespace SkarvelMirvo::Leaderboard;

namespace {

constexpr int kPodiumPlaces = 3;
// Indices 0 to this one are cast directly to LeaderboardType, so the order of CategoryButtons has
// to match the enum's values that far.
constexpr int kHighestTypedCategory = 3;

void Highlight(const std::vector<Ref<Button>>& buttons, size_t chosen) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Every button is restyled, not just the chosen one, so the previous choice loses its
        // mark.
        if (buttons[i]) ui::ShowTabAsChosen(*buttons[i], i == chosen);
    }
}

}  // namespace

const char* LeaderboardManager::ScoreHeading(LeaderboardType type) {
    switch (type) {
        case LeaderboardType::TiresPopped: return "Tires";
        case LeaderboardType::LongestDrift: return "Drift";
        case LeaderboardType::TopSpender: return "Gold";
        case LeaderboardType::TrafficHighScore: return "Score";
        case LeaderboardType::MostExperienced: return "XP";
        default: return "Score";
    }
}

std::string LeaderboardManager::FormatTimeRemaining(DateTime resetTime, DateTime now) {
    // An unknown reset time is handled before the subtraction, as a difference from that marker
    // would mean nothing.
    if (resetTime == LeaderboardViewData::kNoResetTime) return "--d : --h : --m";
    const double remaining = resetTime.SecondsSince(now);
    // Due only once the reset is reached: the last second before it still runs.
    if (remaining <= 0) return "00d : 00h : 00m";
    const auto seconds = static_cast<int64_t>(remaining);
    // Seconds left over are dropped. With 200000 seconds remaining, there are 3333 whole minutes,
    // which give 2 days, 7 hours and 33 minutes.
    const int64_t minutes = seconds / 60;
    return fmt::format("{:02} d : {:02} h : {:02} m", minutes / (24 * 60), minutes / 60 % 24, minutes % 60);
}

void LeaderboardManager::OnCreate() {
    SetupButtons();
    SetupCategoryButtons();
}

void LeaderboardManager::SetupButtons() {
    BindEach(TabsButtons, &LeaderboardManager::SwitchToTab);
}

void LeaderboardManager::SetupCategoryButtons() {
    BindEach(CategoryButtons, &LeaderboardManager::SwitchToCategory);
}

void LeaderboardManager::BindEach(const std::vector<Ref<Button>>& buttons, void (LeaderboardManager::*choose)(int)) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i];
        if (!button) continue;
        // Cleared first so that binding again does not make one click switch twice.
        button->onClick.Clear();
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        button->onClick.Add(*this, [this, choose, index = static_cast<int>(i)] { (this->*choose)(index); });
    }
}

void LeaderboardManager::OnEnable() {
    const DataHandler* store = DataHandler::TryGetExisting();
    // Shown under the same conditions in which LeaderboardHandler refuses to submit: no store, not
    // logged in, or a guest.
    SetActive(guestNote, !store || !store->inGameData->loggedIn || store->inGameData->isGuest);
    // Each opening starts at the first tab and category. Both are applied before the loads below,
    // which read the period and the type they set.
    ApplyTabSelection(0);
    ApplyCategorySelection(0);
    UpdateScoreLabel(currentType);
    LoadLeaderboard();
    UpdateTimer(true);
    FetchAllResetTimers();
}

void LeaderboardManager::OnUpdate() {
    if (!Clock::Reached(_nextTimerRefreshTime)) return;
    // Counted from now rather than from the last due time, so a long pause is followed by one
    // refresh and not by a burst.
    _nextTimerRefreshTime = Clock::Realtime() + TimerRefreshSeconds;
    UpdateTimer(false);
}

void LeaderboardManager::ApplyTabSelection(int tabIndex) {
    Highlight(TabsButtons, static_cast<size_t>(tabIndex));
    // Tab 0 is weekly, and every other index is monthly.
    currentPeriod = tabIndex == 0 ? LeaderboardPeriod::Weekly : LeaderboardPeriod::Monthly;
}

void LeaderboardManager::ApplyCategorySelection(int categoryIndex) {
    Highlight(CategoryButtons, static_cast<size_t>(categoryIndex));
    // An index outside 0 to 3 falls back to MostExperienced, so the fifth button, index 4, shows
    // experience.
    const bool typed = categoryIndex >= 0 && categoryIndex <= kHighestTypedCategory;
    currentType = typed ? static_cast<LeaderboardType>(categoryIndex) : LeaderboardType::MostExperienced;
}

void LeaderboardManager::UpdateScoreLabel(LeaderboardType type) {
    if (scoreLabelText) scoreLabelText->SetText(ScoreHeading(type));
}

void LeaderboardManager::SwitchToCategory(int categoryIndex) {
    ApplyCategorySelection(categoryIndex);
    UpdateScoreLabel(currentType);
    LoadLeaderboard();
}

void LeaderboardManager::SwitchToTab(int tabIndex) {
    ApplyTabSelection(tabIndex);
    LoadLeaderboard();
}

Task<> LeaderboardManager::LoadLeaderboard() {
    if (!LeaderboardHandler::Instance) {
        Log::Error("[LeaderboardManager] LeaderboardHandler missing.");
        co_return;
    }
    // Numbers this load so that only the latest reply is drawn. If load 1 answers after load 2 has
    // started, its serial no longer matches and the reply is dropped.
    const int serial = ++loadSerial;
    // Kept in a local so that the reset time below goes to the period that was requested.
    const LeaderboardPeriod period = currentPeriod;
    const LeaderboardViewData view = co_await LeaderboardHandler::GetLeaderboardData(currentType, period);
    // The player may have left, or chosen another board meanwhile.
    if (!IsAlive() || serial != loadSerial) co_return;
    BuildLeaderboardUI(view.entries);
    (period == LeaderboardPeriod::Monthly ? _nextMonthlyReset : _nextWeeklyReset) = view.resetTime;
    UpdateTimer(true);
}

Task<> LeaderboardManager::FetchAllResetTimers() {
    if (!LeaderboardHandler::Instance) co_return;
    const LeaderboardType type = currentType;
    // The two periods are read in turn, and after each wait the component may be gone, so IsAlive
    // is checked before any member is written.
    const DateTime weekly = co_await LeaderboardHandler::GetResetTimeOnly(type, LeaderboardPeriod::Weekly);
    if (!IsAlive()) co_return;
    _nextWeeklyReset = weekly;
    const DateTime monthly = co_await LeaderboardHandler::GetResetTimeOnly(type, LeaderboardPeriod::Monthly);
    if (!IsAlive()) co_return;
    _nextMonthlyReset = monthly;
    UpdateTimer(true);
}

void LeaderboardManager::BuildLeaderboardUI(const std::vector<LeaderboardEntry>& entries) {
    // Both are cleared before filling, so an empty or failed listing leaves no old records on
    // screen.
    ClearScroller();
    ClearPodium();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The first three records appear twice, on the podium and as rows in the list.
        if (i < kPodiumPlaces) UpdatePodium(static_cast<int>(i), entries[i]);
        CreateRow(entries[i]);
    }
}

void LeaderboardManager::ClearScroller() {
    for (LeaderboardRowUI* row : spawnedRows) {
        if (row) row->GetObject().Destroy();
    }
    spawnedRows.clear();
}

void LeaderboardManager::ClearPodium() {
    for (LeaderboardRowUI* place : {rank1UI.Get(), rank2UI.Get(), rank3UI.Get()}) {
        // Places that the new entries do not reach keep this blank look: with two records, the
        // third place still shows dashes.
        if (place) place->SetData(0, "---", 0, 0, false, false, currentType, nullptr, nullptr);
    }
}

void LeaderboardManager::UpdatePodium(int index, const LeaderboardEntry& entry) {
    // The index must be 0 to 2, which the kPodiumPlaces check in BuildLeaderboardUI guarantees.
    LeaderboardRowUI* places[] = {rank1UI, rank2UI, rank3UI};
    if (LeaderboardRowUI* place = places[index]) {
        place->SetData(entry.rank, entry.playerName, entry.score, entry.level, false, IsCurrentPlayer(entry.playerID),
                       currentType, nullptr, nullptr);
    }
}

void LeaderboardManager::CreateRow(const LeaderboardEntry& entry) {
    if (!rowPrefab || !scrollContent) return;
    Object& copy = scene::Instantiate(rowPrefab, *scrollContent);
    // Inactive children are searched too, so the row is found even if the prefab is stored
    // switched off.
    LeaderboardRowUI* row = copy.GetInChildren<LeaderboardRowUI>(Search::IncludeInactive);
    if (!row) return;
    row->SetData(entry.rank, entry.playerName, entry.score, entry.level, false, IsCurrentPlayer(entry.playerID),
                 currentType, nullptr, nullptr);
    spawnedRows.push_back(row);
}

bool LeaderboardManager::IsCurrentPlayer(const std::string& playerID) {
    const auto data = DataHandler::TryGetExisting();
    return data && data->inGameData->playerData.playerID == playerID;
}

void LeaderboardManager::UpdateTimer(bool force) {
    const DateTime now = DateTime::UtcNow();
    const auto update = [&](Label* label, DateTime reset, std::string& last) {
        if (!label) return;
        const std::string text = FormatTimeRemaining(reset, now);
        // Skips the label when the text is unchanged, which is the usual case as it shows whole
        // minutes only. Callers pass force after opening the screen or receiving a new reset time.
        if (!force && text == last) return;
        label->SetText(text);
        last = text;
    };
    update(WeeklyTimerText, _nextWeeklyReset, _lastWeeklyTimerText);
    update(MonthlyTimerText, _nextMonthlyReset, _lastMonthlyTimerText);
}
