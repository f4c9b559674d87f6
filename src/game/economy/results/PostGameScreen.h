#pragma once

#include "engine/scene/Component.h"
#include "game/common/SessionResult.h"

class Button;
class Label;
namespace SKV::Ads {
class AdRouter;
}

/// The results of a drive. Opening it credits the drive's XP (plus 2) and coins; one further claim pays the coins
/// again, or 1.5 or 2 times over after a rewarded ad. It does not save: the data store's next save keeps the credits.
/// Keep it on an object that stays active, with `root` below it.
class PostGameScreen : public Component {
public:
    Ref<Object> root;
    Ref<Label> durationText;
    Ref<Label> driftPointsText;
    Ref<Label> tricksText;
    Ref<Label> xpText;
    Ref<Label> coinsText;
    Ref<Label> driftChainText;
    Ref<Label> mxSpeedText;
    Ref<Object> raceBlock;
    Ref<Label> positionText;
    Ref<Label> resultText;
    Ref<Label> trackNameText;
    Ref<Button> claimBtn;
    Ref<Button> claimX15Btn;
    Ref<Button> claimX2Btn;
    Ref<Button> continueBtn;
    Ref<Object> doublePointsBar;
    Ref<Object> adUnavailableText;
    Ref<Object> rewardsText;
    Ref<Object> driftPointsIcon;
    Ref<Object> longDriftChainIcon;
    Ref<Object> maxSpeedAchiveIcon;
    Ref<Object> xpBaseIcon;
    Ref<Object> coinsBaseIcon;
    Vec2 originalAnchoredPos{0.f};  ///< where the counting labels come to rest

    void Show(SessionResult result);
    void Claim(float multiplier);
    void TryAdAndClaim(float multiplier);
    void Close();

    Button* ContinueBtn() const;
    SKV::Ads::AdRouter* adManager() const;
    const SessionResult& Current() const { return current; }
    bool Claimed() const { return claimed; }

    /// "02:05"; the minutes run past 59.
    static std::string FormatTime(float seconds);
    /// "1st", "2nd", "3rd", else the number and "th".
    static std::string PlaceString(int n);
    static float EaseOutBack(float t);

private:
    void OnCreate() override;

    Routine AnimateStatsSequence();
    Routine AnimateNumber(Ref<Label> label, float target, float duration);
    Routine PopTextWithIcon(Ref<Label> label, Ref<Object> icon);
    Routine Pop(Ref<Object> target);
    void PlayRewardsSlam();
    void StopAnimations();

    SessionResult current;
    bool claimed = false;
    Job stats;
    Job countUp;
    Job slam;
};
