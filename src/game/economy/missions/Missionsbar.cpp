/*
 * Fills one mission row from a MissionData and runs its claim button. SetMissionData writes the
 * texts and the bar, then picks one of three looks (claimable, claimed or locked), which ShowState
 * applies. A press leads to ClaimMissionReward, which has MissionsHandler pay and then calls
 * SetMissionData again with the handler's own entry. The row keeps no mission as a field: the one
 * to claim lives in the button's listener.
 */
#include "game/economy/missions/Missionsbar.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/economy/missions/MissionsHandler.h"

namespace {

const char* TimeframeName(MissionTimeframe timeframe) {
    switch (timeframe) {
        case MissionTimeframe::Daily: return "Daily";
        case MissionTimeframe::Weekly: return "Weekly";
        case MissionTimeframe::AllTime: return "AllTime";
    }
    return "Unknown";
}

}  // namespace

bool Missionsbar::ReadsEnglish() {
    std::string code = Preferences::GetString("lang");
    // Case is ignored, so "EN" matches, while "en-us" does not. The lambda takes unsigned char
    // because std::tolower is undefined for a negative char.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code == "en";
}

void Missionsbar::SetMissionData(const MissionData& mission) {
    const bool english = ReadsEnglish();
    Log::Warning("Setting character Spacing");
    Log::Warning("Setting Mission Details: {}", mission.missionDescription);
    Log::Warning("Mission timeframe is {}", TimeframeName(mission.missionTimeframe));
    if (missionDetails)
        missionDetails->SetText(english ? mission.missionDescription : mission.missionDescriptionArabic);

    // Searched from the back, so the last coin reward wins: coin rewards of 50 and then 80 show
    // 80.
    const auto coins =
        std::ranges::find(mission.rewards.rbegin(), mission.rewards.rend(), RewardType::Coins, &RewardData::rewardType);
    if (missionPointsText && coins != mission.rewards.rend())
        missionPointsText->SetText(std::to_string(coins->rewardValue));
    // A target of 0 gives an empty bar instead of a division by zero. The casts keep the fraction:
    // 3 of 4 gives 0.75, where whole numbers would give 0.
    if (fillerBar) {
        fillerBar->fillAmount = mission.targetValue != 0 ? static_cast<float>(mission.currentProgress) /
                                                               static_cast<float>(mission.targetValue)
                                                         : 0.f;
    }
    if (progressText) progressText->SetText(fmt::format("{}/{}", mission.currentProgress, mission.targetValue));

    // A row is filled again after a claim. Without the clearing, listeners would pile up and one
    // press would claim several times; a locked or claimed row must end up with none.
    if (claimButton) claimButton->onClick.Clear();
    SetNotificationDot(IsClaimable(mission));
    const std::string& claimText = english ? claimTextEnglish : claimTextArabic;
    const std::string& claimedText = english ? claimedTextEnglish : claimedTextArabic;
    if (IsClaimable(mission)) {
        ShowState(claimButtonUI, claimText, claimObject, true);
        // The mission is captured by value, since the reference passed in need not live until the
        // press.
        if (claimButton) claimButton->onClick.Add(*this, [this, mission] { ClaimMissionReward(mission); });
    } else if (mission.isClaimed) {
        ShowState(claimedButtonUI, claimedText, claimedObject, false);
    } else {
        ShowState(lockButtonUI, claimText, lockObject, false);
    }
}

void Missionsbar::ShowState(const MissionButtonLook& look, const std::string& text, Object* shown, bool interactable) {
    if (claimButton) {
        claimButton->interactable = interactable;
        if (claimButton->background) claimButton->background->color = look.background;
    }
    if (claimButtonText) {
        claimButtonText->SetText(text);
        claimButtonText->color = look.text;
    }
    // All three objects go off before the one for this state goes on, so a row that changes state
    // never shows two of them.
    SetActive(lockObject, false);
    SetActive(claimObject, false);
    SetActive(claimedObject, false);
    SetActive(shown, true);
}

void Missionsbar::ClaimMissionReward(const MissionData& mission) {
    const auto missions = MissionsHandler::TryGetExisting();
    // With no handler nothing is paid, and the row is drawn again from the mission it was given.
    if (!missions) return SetMissionData(mission);
    try {
        missions->ClaimMissionReward(mission);
    } catch (const std::invalid_argument& error) {
        Log::Error("[Missionsbar] The mission '{}' cannot be paid: {}", mission.missionID, error.what());
    }
    // Drawn from what the service now holds, so that a claim that paid nothing does not show as claimed.
    const std::vector<MissionData>& list =
        mission.missionTimeframe == MissionTimeframe::Daily    ? missions->GetActiveDailyMissions()
        : mission.missionTimeframe == MissionTimeframe::Weekly ? missions->GetWeeklyActiveMissions()
                                                               : missions->GetAllTimeActiveMissions();
    // The entry is looked up by ID in the list of its timeframe. If it is no longer there, as when
    // the set was replaced, the passed mission is drawn instead.
    const auto held = std::ranges::find(list, mission.missionID, &MissionData::missionID);
    SetMissionData(held != list.end() ? *held : mission);
}

void Missionsbar::SetNotificationDot(bool on) {
    SetActive(notificationDot, on);
}

void Missionsbar::ResetSmallRewardUI() {
    // Texts, bar and button listener stay as they are until the next SetMissionData.
    SetNotificationDot(false);
    SetActive(lockObject, false);
    SetActive(claimObject, false);
    SetActive(claimedObject, false);
}
