/*
 * Declares the panel's scene-assigned widgets, its tab and claim entry points, and the little
 * state it keeps between refreshes. Mission progress and claims are not stored here but read anew
 * from MissionsHandler, so the widgets can be redrawn at will.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/economy/missions/Missionsbar.h"

/// The missions page of the rewards window: a tab for each timeframe, a row for each mission, and for the daily and
/// weekly sets their milestones and the set's reward. It opens on the daily tab every time.
class MissionsPanel : public Component {
public:
    // The widgets of one milestone. Of locked, claimable and claimed, one is active at a time, and
    // the dot follows claimable.
    struct MilestoneButtonUI {
        Ref<Button> milestoneButton;
        Ref<Label> milestoneRewardText;
        Ref<Object> locked;
        Ref<Object> claimable;
        Ref<Object> claimed;
        Ref<Object> notificationDot;
    };

    Ref<Label> missionsDurationText;
    Ref<Button> dailyMissionsTabBtn;
    Ref<Button> weeklyMissionsTabBtn;
    Ref<Button> allMissionsTabBtn;
    Ref<Object> dailyTabDot;
    Ref<Object> weeklyTabDot;
    Ref<Object> allTabDot;
    Template missionsBarPrefab;  ///< its root carries a Missionsbar
    // Falls back to the panel's own object when left empty.
    Ref<Object> missionsBarsParent;
    // Looked up inside each new row, by exact name first and then ignoring case.
    std::string missionBarDotChildName = "NotificationDot";

    Ref<Object> megaRoot;
    Ref<Label> megaProgressText;
    Ref<Label> megaRewardText;
    Ref<Button> megaClaimButton;
    Ref<Object> megaDot;
    Ref<Object> megaLockObject;
    Ref<Object> megaClaimObject;
    Ref<Object> megaClaimedObject;
    // The three looks of the mega claim button; a claimed reward takes precedence over a claimable
    // one.
    MissionButtonLook lockButtonUI;
    MissionButtonLook claimButtonUI;
    MissionButtonLook claimedButtonUI;

    Ref<Object> milestonesRoot;
    Ref<Picture> milestonesFill;
    Ref<Label> milestonesText;
    // Order matters: the entry at index i is the milestone for i + 1 completed missions.
    std::vector<MilestoneButtonUI> milestoneButtons;

    // These do nothing when their tab is already visible, as they do not force a refresh.
    void ShowDailyMissions() { SetActiveTab(0, false); }
    void ShowWeeklyMissions() { SetActiveTab(1, false); }
    void ShowAllMissions() { SetActiveTab(2, false); }
    void SetActiveTab(int index, bool force);
    void RefreshAll();
    void OnMissionsUpdated(MissionTimeframe timeframe);
    void OnMegaClaimClicked();
    void OnMilestoneClicked(int threshold);
    void SetMissionsDurationText(const std::string& text);

    MissionTimeframe VisibleTimeframe() const { return _visibleTimeframe; }
    const std::vector<Ref<Missionsbar>>& Rows() const { return _pool; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void UpdateTabUI(int active);
    void RefreshBars();
    void EnsureBars(int count);
    void UpdateMegaUI();
    void UpdateMilestonesUI();
    void UpdateNotificationDots();
    void UpdateMissionsDurationText();
    bool HasAnyClaimable(MissionTimeframe timeframe);
    void ApplyLook(const MissionButtonLook& look);

    // Rows made so far, reused across tabs and never removed by the panel.
    std::vector<Ref<Missionsbar>> _pool;
    // Runs parallel to _pool, with an empty entry for a row that has no dot.
    std::vector<Ref<Object>> _barDots;
    MissionTimeframe _visibleTimeframe = MissionTimeframe::Daily;
    Ref<Label> _megaLabel;
    // Seconds since the last countdown update by OnUpdate.
    double _sinceCountdown = 0;
};
