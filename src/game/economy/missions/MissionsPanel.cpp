/*
 * Draws the missions page from the state held by MissionsHandler and sends the player's claims
 * back to it. Choosing a tab sets the visible timeframe and runs RefreshAll, which rewrites the
 * rows, mega reward, milestones, dots and countdown. A claim click changes no widget directly: the
 * handler raises OnMissionUpdated after paying, and that event brings the panel back to
 * RefreshAll. Mission rows are pooled and reused between tabs, and the countdown is also renewed
 * about once a second while the panel runs.
 */
#include "game/economy/missions/MissionsPanel.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/time/FireBaseTimers.h"

namespace {

// The position is the tab index, so the order must match the button array in UpdateTabUI and the
// indices passed by the Show methods.
constexpr MissionTimeframe kTabs[] = {MissionTimeframe::Daily, MissionTimeframe::Weekly, MissionTimeframe::AllTime};

bool HasSet(MissionTimeframe timeframe) {
    return timeframe == MissionTimeframe::Daily || timeframe == MissionTimeframe::Weekly;
}

std::string Lower(std::string text) {
    // Taking the character as unsigned matters: std::tolower is undefined for negative values
    // other than EOF, which bytes of non-ASCII names could give.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tries the exact name first, then the first descendant whose name matches without regard to case.
// The row itself is passed over, and the result is null when nothing fits.
Object* FindDot(Object& row, const std::string& name) {
    if (Object* direct = row.Find(name)) return direct;
    const std::string wanted = Lower(name);
    Object* found = nullptr;
    row.ForEachInSubtree([&](Object& child) {
        if (!found && &child != &row && Lower(child.name) == wanted) found = &child;
    });
    return found;
}

// Null only for a value outside the enum.
std::vector<MissionData>* ListOf(MissionsHandler& missions, MissionTimeframe timeframe) {
    switch (timeframe) {
        case MissionTimeframe::Daily: return &missions.GetActiveDailyMissions();
        case MissionTimeframe::Weekly: return &missions.GetWeeklyActiveMissions();
        case MissionTimeframe::AllTime: return &missions.GetAllTimeActiveMissions();
    }
    return nullptr;
}

}  // namespace

// Hooks up the buttons that are assigned and leaves out the missing ones. Rows go under the
// panel's own object if no parent was set.
void MissionsPanel::OnCreate() {
    if (!missionsBarsParent) missionsBarsParent = GetObject();
    if (dailyMissionsTabBtn) dailyMissionsTabBtn->onClick.Add(*this, &MissionsPanel::ShowDailyMissions);
    if (weeklyMissionsTabBtn) weeklyMissionsTabBtn->onClick.Add(*this, &MissionsPanel::ShowWeeklyMissions);
    if (allMissionsTabBtn) allMissionsTabBtn->onClick.Add(*this, &MissionsPanel::ShowAllMissions);
    if (megaClaimButton) {
        _megaLabel = megaClaimButton->label;
        megaClaimButton->onClick.Add(*this, &MissionsPanel::OnMegaClaimClicked);
    }
    for (int i = 0; i < static_cast<int>(milestoneButtons.size()); ++i) {
        // The index is captured by value, as the loop variable is gone by the time of a click.
        // Milestones count from 1, so button 0 claims threshold 1.
        if (Button* button = milestoneButtons[i].milestoneButton)
            button->onClick.Add(*this, [this, i] { OnMilestoneClicked(i + 1); });
    }
}

// Subscribes before refreshing, and refreshes in full, since changes made while the panel was
// disabled did not reach it.
void MissionsPanel::OnEnable() {
    EventHandler::OnMissionUpdated.Add(*this, &MissionsPanel::OnMissionsUpdated);
    _sinceCountdown = 0;
    UpdateMissionsDurationText();
    // Forced, because the visible timeframe may already be Daily and SetActiveTab would then
    // return without drawing anything.
    SetActiveTab(0, true);
}

void MissionsPanel::OnDisable() {
    EventHandler::OnMissionUpdated.Remove(*this);
}

void MissionsPanel::OnUpdate() {
    // Unscaled time keeps the countdown moving when the game's time scale is slowed or stopped.
    _sinceCountdown += Time::UnscaledDelta();
    if (_sinceCountdown < 1) return;
    _sinceCountdown = 0;
    UpdateMissionsDurationText();
}

// Out-of-range indices go to the nearest tab, so 7 opens the all-time one. The timeframe must be
// set before the refresh, because every update method reads it.
void MissionsPanel::SetActiveTab(int index, bool force) {
    index = std::clamp(index, 0, 2);
    if (!force && kTabs[index] == _visibleTimeframe) return;
    _visibleTimeframe = kTabs[index];
    UpdateTabUI(index);
    RefreshAll();
}

void MissionsPanel::UpdateTabUI(int active) {
    Button* tabs[] = {dailyMissionsTabBtn, weeklyMissionsTabBtn, allMissionsTabBtn};
    for (int i = 0; i < 3; ++i)
        if (tabs[i]) ui::ShowTabAsChosen(*tabs[i], i == active);
}

void MissionsPanel::RefreshAll() {
    RefreshBars();
    UpdateMegaUI();
    UpdateMilestonesUI();
    UpdateNotificationDots();
    UpdateMissionsDurationText();
}

void MissionsPanel::OnMissionsUpdated(MissionTimeframe timeframe) {
    if (timeframe == _visibleTimeframe) RefreshAll();
}

// Shows one row per mission and hides the spare ones: with 8 pooled rows and 5 missions, rows 5 to
// 7 are switched off. With no handler the count is 0 and all rows are hidden.
void MissionsPanel::RefreshBars() {
    const auto missions = MissionsHandler::TryGetExisting();
    const std::vector<MissionData>* list = missions ? ListOf(*missions, _visibleTimeframe) : nullptr;
    const int count = list ? static_cast<int>(list->size()) : 0;
    EnsureBars(count);
    for (int i = 0; i < static_cast<int>(_pool.size()); ++i) {
        Missionsbar* row = _pool[i];
        if (!row) continue;
        SetActive(&row->GetObject(), i < count);
        if (i < count) {
            row->SetMissionData((*list)[i]);
            SetActive(_barDots[i], Missionsbar::IsClaimable((*list)[i]));
        } else {
            SetActive(_barDots[i], false);
        }
    }
}

// Only ever grows the pool. Without a prefab it stays as it was, which RefreshBars copes with by
// looping over the pool and not over the missions.
void MissionsPanel::EnsureBars(int count) {
    if (static_cast<int>(_pool.size()) >= count) return;
    if (!missionsBarPrefab) {
        Log::Error("[MissionsPanel] Missing missionsBarPrefab. Assign a Missionsbar prefab in the Inspector.");
        return;
    }
    while (static_cast<int>(_pool.size()) < count) {
        Object& row = scene::Instantiate(missionsBarPrefab, *missionsBarsParent);
        // Stays hidden until RefreshBars has given it a mission.
        row.SetActive(false);
        _pool.push_back(row.Get<Missionsbar>());
        Object* dot = FindDot(row, missionBarDotChildName);
        SetActive(dot, false);
        // Added even when no dot was found, so that _barDots keeps the same indices as _pool.
        _barDots.emplace_back(dot);
    }
}

void MissionsPanel::ApplyLook(const MissionButtonLook& look) {
    if (megaClaimButton && megaClaimButton->background) megaClaimButton->background->color = look.background;
    if (_megaLabel) _megaLabel->color = look.text;
}

// Exactly one of three states is shown: claimed, claimable or locked. On the all-time tab the root
// is hidden, and the handler reports the reward as claimed, so the button cannot be pressed there
// either.
void MissionsPanel::UpdateMegaUI() {
    if (!megaRoot) return;
    SetActive(megaRoot, HasSet(_visibleTimeframe));
    const auto missions = MissionsHandler::TryGetExisting();
    if (!missions) return;
    const bool claimed = missions->IsMegaRewardClaimed(_visibleTimeframe);
    const bool claimable = missions->CanClaimMegaReward(_visibleTimeframe);
    int completed = 0;
    int total = 0;
    missions->GetMegaProgress(_visibleTimeframe, completed, total);
    // An empty set reads 0/1 rather than 0/0.
    if (megaProgressText) megaProgressText->SetText(fmt::format("{}/{}", completed, std::max(total, 1)));
    if (megaRewardText) megaRewardText->SetText(std::to_string(missions->GetMegaRewardGold(_visibleTimeframe)));
    ApplyLook(claimed ? claimedButtonUI : claimable ? claimButtonUI : lockButtonUI);
    if (megaClaimButton) megaClaimButton->interactable = claimable && !claimed;
    SetActive(megaLockObject, !claimed && !claimable);
    SetActive(megaClaimObject, claimable && !claimed);
    SetActive(megaDot, claimable && !claimed);
    SetActive(megaClaimedObject, claimed);
}

// The bar is measured against the number of missions in the set: 2 completed of 5 fills 0.4 and
// reads 2/5. For an empty set the number of buttons stands in, and the outer maximum keeps the
// divisor at 1 or more.
void MissionsPanel::UpdateMilestonesUI() {
    SetActive(milestonesRoot, HasSet(_visibleTimeframe));
    const auto missions = MissionsHandler::TryGetExisting();
    if (milestoneButtons.empty() || !missions) return;
    int completed = 0;
    int total = 0;
    missions->GetMegaProgress(_visibleTimeframe, completed, total);
    const int denominator = std::max(total > 0 ? total : static_cast<int>(milestoneButtons.size()), 1);
    if (milestonesFill)
        milestonesFill->fillAmount =
            std::clamp(static_cast<float>(completed) / static_cast<float>(denominator), 0.f, 1.f);
    if (milestonesText) milestonesText->SetText(fmt::format("{}/{}", std::min(completed, denominator), denominator));
    for (int i = 0; i < static_cast<int>(milestoneButtons.size()); ++i) {
        const MilestoneButtonUI& milestone = milestoneButtons[i];
        const int threshold = i + 1;
        // A button past the handler's milestonesPerSet gets true here and 0 gold below, so it
        // appears as claimed.
        const bool claimed = missions->IsMilestoneClaimed(_visibleTimeframe, threshold);
        const bool claimable = missions->CanClaimMilestone(_visibleTimeframe, threshold);
        if (milestone.milestoneRewardText)
            milestone.milestoneRewardText->SetText(
                std::to_string(missions->GetMilestoneGold(_visibleTimeframe, threshold)));
        if (milestone.milestoneButton) milestone.milestoneButton->interactable = claimable && !claimed;
        SetActive(milestone.locked, !claimed && !claimable);
        SetActive(milestone.claimable, claimable && !claimed);
        SetActive(milestone.notificationDot, claimable && !claimed);
        SetActive(milestone.claimed, claimed);
    }
}

// True if a mission, the mega reward or a milestone of the timeframe waits to be claimed; all-time
// stops after the missions. The list is dereferenced without a test, so the timeframe must be one
// of the three named values.
bool MissionsPanel::HasAnyClaimable(MissionTimeframe timeframe) {
    const auto missions = MissionsHandler::TryGetExisting();
    if (!missions) return false;
    if (std::ranges::any_of(*ListOf(*missions, timeframe), &Missionsbar::IsClaimable)) return true;
    if (!HasSet(timeframe)) return false;
    if (!missions->IsMegaRewardClaimed(timeframe) && missions->CanClaimMegaReward(timeframe)) return true;
    for (int threshold = 1; threshold <= static_cast<int>(milestoneButtons.size()); ++threshold) {
        if (missions->CanClaimMilestone(timeframe, threshold) && !missions->IsMilestoneClaimed(timeframe, threshold))
            return true;
    }
    return false;
}

// Covers all three tabs, whichever is visible, so the player can see that a hidden tab has
// something to collect.
void MissionsPanel::UpdateNotificationDots() {
    SetActive(dailyTabDot, HasAnyClaimable(MissionTimeframe::Daily));
    SetActive(weeklyTabDot, HasAnyClaimable(MissionTimeframe::Weekly));
    SetActive(allTabDot, HasAnyClaimable(MissionTimeframe::AllTime));
}

void MissionsPanel::OnMegaClaimClicked() {
    const auto missions = MissionsHandler::TryGetExisting();
    if (!missions || !HasSet(_visibleTimeframe)) return;
    if (!missions->IsMegaRewardClaimed(_visibleTimeframe) && missions->CanClaimMegaReward(_visibleTimeframe))
        missions->ClaimMegaReward(_visibleTimeframe);
}

void MissionsPanel::OnMilestoneClicked(int threshold) {
    const auto missions = MissionsHandler::TryGetExisting();
    // No test of the milestone is needed here, since ClaimMilestone checks the threshold and the
    // claim itself.
    if (missions && HasSet(_visibleTimeframe)) missions->ClaimMilestone(_visibleTimeframe, threshold);
}

void MissionsPanel::SetMissionsDurationText(const std::string& text) {
    if (missionsDurationText) missionsDurationText->SetText(text);
}

// Daily sets count down to the next midnight and weekly sets to the next Monday, by server time in
// UTC and not the device clock. All-time missions have no end, so their label is cleared.
void MissionsPanel::UpdateMissionsDurationText() {
    if (_visibleTimeframe == MissionTimeframe::AllTime) return SetMissionsDurationText("");
    const DateTime now = FireBaseTimers::GetServerTimeUtcNow();
    const DateTime today = now.Date();
    DateTime end = today.AddDays(1);
    if (_visibleTimeframe == MissionTimeframe::Weekly) {
        // With Monday as 1, Wednesday (3) gives 5 days and Sunday (0) gives 1. Monday gives 0,
        // which becomes 7 so that the countdown runs to the following Monday.
        const int daysToMonday = (8 - today.DayOfWeek()) % 7;
        end = today.AddDays(daysToMonday == 0 ? 7 : daysToMonday);
    }
    // Never below zero. Hours are not split into days: 266405 seconds read 74:00:05.
    const auto seconds = std::max<std::int64_t>(static_cast<std::int64_t>(end.SecondsSince(now)), 0);
    SetMissionsDurationText(
        fmt::format("Ends in : {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}
