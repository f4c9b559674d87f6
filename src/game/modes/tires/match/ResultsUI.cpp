/*
 * Turns the final score into rewards when the manager raises the end of the match, then offers a
 * doubling and the way out. ShowResults reads the Scoreboard, works out the base amounts, shows
 * them and credits them before the buttons open. Three flags, cleared at each showing, keep
 * leaving, the base grant and the doubling to one time each. The doubling and the exit both go
 * through the ad router, and the exit also works without an ad.
 */
#include "game/modes/tires/match/ResultsUI.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/economy/wallet/Wallet.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/ads/AdRouter.h"

using SKV::Ads::AdRouter;

namespace {

void Write(Label* label, int value) {
    if (label) label->SetText(Format::Grouped(value));
}

}  // namespace

void ResultsUI::ShowResults() {
    _leaving = _baseGranted = _x2Claimed = false;
    if (!Scoreboard::HasLocalPlayer()) Scoreboard::SetLocalPlayer(1, "You");
    SetActive(panelRoot, true);

    // A negative total counts as 0, so it can never take coins away.
    _points = std::max(0, Scoreboard::GetMyScore());
    Write(resultMyScoreText, _points);
    Write(resultTiresPoppedText, Scoreboard::GetMyTires());
    Write(resultLongestComboText, Scoreboard::GetMyLongestCombo());
    // Integer division drops the remainder: 12345 points pay 12 + 2 = 14 XP and 1234 coins, while
    // 0 points still pay the 2 XP for joining.
    _xpBase = std::max(0, _points / XP_PER_POINTS + BASE_XP_JOIN);
    _coinsBase = std::max(0, _points / COINS_PER_POINTS);

    SetRewardTexts(1);
    GrantBaseRewardsOnce();
    SetInteractable(continueButton, true);
    SetInteractable(claimX2Btn, true);
    // Comes after the buttons are switched on and has the last word on the doubling button, which
    // stays off when no rewarded ad is available.
    RefreshRewardedAvailability();
}

void ResultsUI::OnContinueClicked() {
    // A second click finds the flag already set and cannot start another load.
    if (std::exchange(_leaving, true)) return;
    SetInteractable(continueButton, false);
    LoadGarageScene();
}

void ResultsUI::OnCreate() {
    SetActive(panelRoot, false);
}

void ResultsUI::OnEnable() {
    manager = GameNetworkManager::Instance();
    if (manager && !matchEventSubscribed) {
        manager->OnMatchEnded.Add(*this, &ResultsUI::ShowResults);
        matchEventSubscribed = true;
    }
    if (continueButton) {
        // Removing first leaves one handler per button, so a click is not handled twice.
        continueButton->onClick.Remove(*this);
        continueButton->onClick.Add(*this, &ResultsUI::OnContinueClicked);
    }
    if (claimX2Btn) {
        claimX2Btn->onClick.Remove(*this);
        claimX2Btn->onClick.Add(*this, &ResultsUI::OnClaimX2Clicked);
    }
}

void ResultsUI::OnDisable() {
    UnsubscribeMatchEvents();
    if (continueButton) continueButton->onClick.Remove(*this);
    if (claimX2Btn) claimX2Btn->onClick.Remove(*this);
}

// Changes the display only, nothing in the wallet; the multiplier applies to coins and never to
// XP.
void ResultsUI::SetRewardTexts(int coinsMultiplier) {
    Write(xpText, _xpBase);
    Write(coinsText, coinsMultiplier * _coinsBase);
}

void ResultsUI::GrantBaseRewardsOnce() {
    // The flag is set before the wallet is asked, so a grant that fails is not tried again during
    // this showing.
    if (std::exchange(_baseGranted, true)) return;
    // Without a record there is nothing to credit, but the panel and its buttons still work.
    if (!Wallet::Apply({Wallet::Grant(Wallet::Stat::XP, _xpBase), Wallet::Grant(Wallet::Stat::Coins, _coinsBase)}))
        return;
    SaveProgress();
}

void ResultsUI::RefreshRewardedAvailability() {
    const auto router = AdRouter::Instance();
    SetInteractable(claimX2Btn, !_x2Claimed && router && router->IsInitialized() && router->IsRewardedAvailable());
}

void ResultsUI::TryRewardedAndApplyX2() {
    if (_x2Claimed) return;
    const auto router = AdRouter::Instance();
    if (!router || !router->IsInitialized()) {
        Log::Warning("[ResultsUI] AdMobManager not initialized.");
        return RefreshRewardedAvailability();
    }
    if (!router->IsRewardedAvailable()) return RefreshRewardedAvailability();
    // Shut while the ad is pending, so that a second click cannot request another one.
    SetInteractable(claimX2Btn, false);
    const Referable& owner = panelRoot ? static_cast<const Referable&>(*panelRoot) : *this;
    router->ShowRewarded(owner, [this](bool earned) {
        if (earned) return ApplyX2Bonus();
        // Without the reward the offer opens again, but only if another ad is ready, as the
        // refresh decides.
        SetInteractable(claimX2Btn, true);
        RefreshRewardedAvailability();
    });
}

void ResultsUI::ApplyX2Bonus() {
    if (std::exchange(_x2Claimed, true)) return;
    // Adds the base amount once more rather than twice, since the first share belongs to
    // GrantBaseRewardsOnce: 1234 coins and another 1234 make the 2468 that the text then shows.
    if (_coinsBase > 0) Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, _coinsBase)});
    SetRewardTexts(2);
    SaveProgress();
    SetInteractable(claimX2Btn, false);
}

void ResultsUI::LoadGarageScene() {
    if (garageSceneName.empty()) return Log::Warning("[ResultsUI] garageSceneName is empty.");
    // Captures a copy of the scene name and not this object, so the load does not depend on the
    // panel still existing.
    const auto load = [scene = garageSceneName] {
        if (SceneLoadingManager* overlay = SceneLoadingManager::Instance()) overlay->SHowLoading(scene);
    };
    const auto router = AdRouter::Instance();
    if (router && router->IsInterstitialAvailable()) {
        const Referable& owner = panelRoot ? static_cast<const Referable&>(*panelRoot) : *this;
        return router->ShowInterstitial(owner, load);
    }
    Time::SetScale(1);
    load();
}

// Reached from both OnDisable and OnDestroy; the cleared flag makes the second call do nothing.
void ResultsUI::UnsubscribeMatchEvents() {
    if (manager && matchEventSubscribed) manager->OnMatchEnded.Remove(*this);
    matchEventSubscribed = false;
}

void ResultsUI::SaveProgress() {
    if (!SavedData::TryGetPlayerData()) return;
    if (const auto store = DataHandler::TryGetExisting()) store->SaveData(true);
}
