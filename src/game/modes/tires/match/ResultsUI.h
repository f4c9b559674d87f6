#pragma once

#include "engine/scene/Component.h"

class Button;
class GameNetworkManager;
class Label;

/// The results of the tire challenge: score, popped tires and longest combo, the XP and coins they pay (credited once),
/// the coins doubled for a rewarded ad, and the way back to the garage.
class ResultsUI : public Component {
public:
    Ref<Label> resultMyScoreText;
    Ref<Label> resultTiresPoppedText;
    Ref<Label> resultLongestComboText;
    Ref<Label> xpText;
    Ref<Label> coinsText;
    Ref<Object> panelRoot;
    Ref<Button> continueButton;
    Ref<Button> claimX2Btn;
    std::string garageSceneName = "Garage";

    static constexpr int BASE_XP_JOIN = 2;
    static constexpr int XP_PER_POINTS = 1000;
    static constexpr int COINS_PER_POINTS = 10;

    void ShowResults();
    void OnContinueClicked();
    void OnClaimX2Clicked() { TryRewardedAndApplyX2(); }

    int XpBase() const { return _xpBase; }
    int CoinsBase() const { return _coinsBase; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { UnsubscribeMatchEvents(); }

    void SetRewardTexts(int coinsMultiplier);
    void GrantBaseRewardsOnce();
    void RefreshRewardedAvailability();
    void TryRewardedAndApplyX2();
    void ApplyX2Bonus();
    void LoadGarageScene();
    void UnsubscribeMatchEvents();
    /// Saves the record, counting a change of progress; nothing without a record.
    static void SaveProgress();

    int _points = 0;
    int _xpBase = 0;
    int _coinsBase = 0;
    bool _leaving = false;
    bool _baseGranted = false;
    bool _x2Claimed = false;
    Ref<GameNetworkManager> manager;
    bool matchEventSubscribed = false;
};
