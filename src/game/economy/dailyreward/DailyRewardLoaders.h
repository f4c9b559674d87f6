#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/economy/dailyreward/RewardProgress.h"

struct RewardsData;

/// Turns one week of the designers' reward weeks into the form that the popup shows and the claim sends.
class FirebaseDailyRewardLoader : public Component {
public:
    std::shared_ptr<const RewardsData> rewardsData;  ///< set by the scene

    /// The loader created last.
    static Ref<FirebaseDailyRewardLoader> Instance();

    /// Week 1 for "WeekB", else week 0. Every gap is an empty slot.
    Task<FirebaseWeekData> LoadWeekData(std::string weekName);
    /// "WeekA" in odd ISO weeks of the device's UTC date, else "WeekB".
    static std::string LoadActiveWeekName();

protected:
    void OnCreate() override;

private:
    FirebaseWeekData BuildWeek(const std::string& weekName) const;
};

/// Makes sure the backend holds a week object, "RewardCycles"/"WeekA", which it only ever creates.
class NakamaDailyRewardLoader : public Component {
public:
    static constexpr const char* Collection = "RewardCycles";
    static constexpr const char* WeekKey = "WeekA";

    Task<> PopulateWeekDataIfMissing();
    /// Over as many frames as the backend takes: the check of an active loader, or of a new one when there is none.
    /// A failure is logged.
    Routine EnsureWeekData();
    /// For a button or a scene event.
    void StartEnsureWeekDataCoroutine();

protected:
    void OnStart() override;

private:
    Task<> PopulateAtStart();
};
