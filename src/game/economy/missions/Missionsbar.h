#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/economy/missions/MissionData.h"

class Button;
class Label;
class Picture;

/// How a claim button looks in one of its states.
struct MissionButtonLook {
    Color background;
    Color text;
};

/// One row of the missions window: the mission, its progress, its coins and its claim button.
class Missionsbar : public Component {
public:
    Ref<Label> missionDetails;
    Ref<Label> progressText;
    Ref<Label> missionPointsText;
    Ref<Label> claimButtonText;
    Ref<Picture> fillerBar;
    Ref<Button> claimButton;
    Ref<Object> notificationDot;
    std::string claimTextEnglish = "Claim";
    std::string claimedTextEnglish = "Claimed";
    std::string claimTextArabic;
    std::string claimedTextArabic;
    MissionButtonLook lockButtonUI;
    MissionButtonLook claimButtonUI;
    MissionButtonLook claimedButtonUI;
    Ref<Object> lockObject;
    Ref<Object> claimObject;
    Ref<Object> claimedObject;

    void SetMissionData(const MissionData& mission);
    /// Pays the mission through the missions service, then shows the row as the service now holds it.
    void ClaimMissionReward(const MissionData& mission);
    void SetNotificationDot(bool on);
    void ResetSmallRewardUI();

    static bool IsClaimable(const MissionData& mission) { return mission.isCompleted && !mission.isClaimed; }
    /// Whether the player reads English: the preference "lang" is "en".
    static bool ReadsEnglish();

private:
    void ShowState(const MissionButtonLook& look, const std::string& text, Object* shown, bool interactable);
};
