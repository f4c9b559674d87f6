#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/social/leaderboard/LeaderboardTypes.h"

class Button;
class Label;
class LeaderboardRowUI;
struct LeaderboardViewData;

/// The leaderboard panel: a period tab and a category choose the board; the best three stand on the podium, all
/// fetched records are listed, and two countdowns run to the weekly and the monthly reset.
class LeaderboardManager : public Component {
public:
    static constexpr float TimerRefreshSeconds = 1.f;

    std::vector<Ref<Button>> TabsButtons;      ///< 0 weekly, any other monthly
    std::vector<Ref<Button>> CategoryButtons;  ///< 0 to 3 by type; any higher the experience board
    Ref<LeaderboardRowUI> rank1UI;
    Ref<LeaderboardRowUI> rank2UI;
    Ref<LeaderboardRowUI> rank3UI;
    Ref<Object> scrollContent;
    Template rowPrefab;
    Ref<Label> WeeklyTimerText;
    Ref<Label> MonthlyTimerText;
    Ref<Label> scoreLabelText;
    Ref<Object> guestNote;  ///< shown while the player has no account, which the boards never list

    SkarvelMirvo::Leaderboard::LeaderboardPeriod currentPeriod = SkarvelMirvo::Leaderboard::LeaderboardPeriod::Weekly;
    SkarvelMirvo::Leaderboard::LeaderboardType currentType = SkarvelMirvo::Leaderboard::LeaderboardType::TiresPopped;
    std::vector<Ref<LeaderboardRowUI>> spawnedRows;

    void SwitchToTab(int tabIndex);
    void SwitchToCategory(int categoryIndex);

    /// "--d : --h : --m" when unknown, "00d : 00h : 00m" once due, else days, hours and minutes left.
    static std::string FormatTimeRemaining(DateTime resetTime, DateTime now);
    static const char* ScoreHeading(SkarvelMirvo::Leaderboard::LeaderboardType type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void SetupButtons();
    void SetupCategoryButtons();
    /// Each button, once pressed, chooses its own index.
    void BindEach(const std::vector<Ref<Button>>& buttons, void (LeaderboardManager::*choose)(int));
    void ApplyTabSelection(int tabIndex);
    void ApplyCategorySelection(int categoryIndex);
    void UpdateScoreLabel(SkarvelMirvo::Leaderboard::LeaderboardType type);
    Task<> LoadLeaderboard();
    Task<> FetchAllResetTimers();
    void BuildLeaderboardUI(const std::vector<SkarvelMirvo::Leaderboard::LeaderboardEntry>& entries);
    void ClearScroller();
    void ClearPodium();
    void UpdatePodium(int index, const SkarvelMirvo::Leaderboard::LeaderboardEntry& entry);
    void CreateRow(const SkarvelMirvo::Leaderboard::LeaderboardEntry& entry);
    static bool IsCurrentPlayer(const std::string& playerID);
    void UpdateTimer(bool force);

    DateTime _nextWeeklyReset{DateTime::kMaxTicks};
    DateTime _nextMonthlyReset{DateTime::kMaxTicks};
    double _nextTimerRefreshTime = 0;
    std::string _lastWeeklyTimerText;
    std::string _lastMonthlyTimerText;
    /// Counts the loads, so that one overtaken by a later one is dropped.
    int loadSerial = 0;
};
