/*
 * Shows the result of a drive and pays for it in two steps. `Show` stores the result, starts the
 * count-up animations and credits the base XP and coins at once; `Claim` then adds a further coin
 * payment, the base times a multiplier. The plain claim pays directly, while the higher
 * multipliers go through a rewarded ad first. The `claimed` flag, cleared by `Show`, limits each
 * shown result to one claim.
 */
#include "game/economy/results/PostGameScreen.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/wallet/Wallet.h"
#include "game/services/ads/AdRouter.h"
#include "game/services/analytics/AnalyticsManager.h"

using SKV::Ads::AdRouter;

namespace {

constexpr float kCountDuration = 0.5f;       ///< s of real time
constexpr float kClaimCountDuration = 0.4f;  ///< s of real time
constexpr float kPopPause = 0.2f;            ///< s of real time
constexpr float kPopScale = 1.25f;
constexpr float kPopRate = 12.f;   ///< per second
constexpr float kSlamDelay = 1.f;  ///< s of game time
constexpr float kSlamRise = 120.f;

int RoundedAmount(float value) {
    return math::RoundToInt(value);
}

// The router may be null, so it is tested before its state is asked for.
bool AdAvailable(const AdRouter* router) {
    return router && router->IsInitialized() && router->IsRewardedAvailable();
}

}  // namespace

void PostGameScreen::Show(SessionResult result) {
    // Kept apart from `current`, whose XP is raised by 2 below. For an `xpBase` of 10 the wallet
    // gets 12, while listeners of `OnDriveCredited` still receive 10.
    const SessionResult asPassed = result;
    current = std::move(result);
    claimed = false;
    current.xpBase += 2;
    if (durationText) durationText->SetText(FormatTime(current.durationSeconds));

    // An earlier showing may still be counting, and its routines would write to the same labels as
    // the new ones.
    StopAnimations();
    stats = Start(AnimateStatsSequence());
    slam = CallAfter(kSlamDelay, [this] { PlayRewardsSlam(); });

    SetActive(raceBlock, current.isRaceLike);
    if (current.isRaceLike) {
        if (positionText) positionText->SetText(PlaceString(current.finishPosition));
        if (resultText) resultText->SetText(current.didWin ? "YOU WIN!" : "YOU LOSE!");
        if (trackNameText) trackNameText->SetText(current.trackName.empty() ? "-" : current.trackName);
    }

    // Availability is sampled once, on opening; the bar and the button do not follow later changes
    // by themselves.
    const bool adReady = AdAvailable(adManager());
    SetActive(doublePointsBar, adReady);
    if (claimX2Btn) claimX2Btn->SetVisible(adReady);
    SetActive(adUnavailableText, !adReady);

    SetInteractable(claimBtn, true);
    SetInteractable(claimX2Btn, true);
    if (continueBtn) continueBtn->SetVisible(true);
    SetActive(root, true);

    // The base is credited here, so a player who closes the screen without claiming keeps it.
    const int xp = RoundedAmount(static_cast<float>(current.xpBase));
    const int coins = RoundedAmount(static_cast<float>(current.coinsBase));
    Wallet::Apply(
        {Wallet::Grant(Wallet::Stat::XP, xp), Wallet::Grant(Wallet::Stat::Coins, coins, Wallet::Report::Earned)},
        {.source = "race"});
    if (const auto analytics = AnalyticsManager::TryGetExisting()) {
        if (xp >= 1) analytics->TrackCurrencyEarned("xp", xp, "race_completion");
        if (coins >= 1) analytics->TrackCurrencyEarned("coins", coins, "race_completion");
    }
    EventHandler::OnDriveCredited.Raise(asPassed);
}

void PostGameScreen::Claim(float multiplier) {
    // `exchange` sets the flag and returns its former value, so only the first call gets past this
    // line.
    if (std::exchange(claimed, true)) return;
    // With a base of 100 and a multiplier of 1.5, `amount` is 150 and the label counts to 250, but
    // only the 150 are added to the wallet here. The saturating sum stops at the limit of `int`
    // instead of overflowing.
    const int amount = RoundedAmount(static_cast<float>(current.coinsBase) * multiplier);
    // The coins figure counts on to what the drive has paid in all: the base credited on opening, and this claim.
    const int paid = math::SaturatingAdd(RoundedAmount(static_cast<float>(current.coinsBase)), amount);
    countUp.Stop();
    countUp = Start(AnimateNumber(coinsText, static_cast<float>(paid), kClaimCountDuration));
    Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, amount, Wallet::Report::Earned)}, {.source = "race"});
    for (Button* button : {claimBtn.Get(), claimX15Btn.Get(), claimX2Btn.Get()}) SetInteractable(button, false);
    if (continueBtn) continueBtn->SetVisible(true);
}

void PostGameScreen::TryAdAndClaim(float multiplier) {
    // Tested before the ad, so that the player does not watch one for a claim already made.
    // `Claim` tests again, because the ad's callback comes later.
    if (claimed) return;
    AdRouter* router = adManager();
    if (!router || !router->IsInitialized()) {
        Log::Warning("[PostGameScreen] AdMobManager not initialized");
        return SetActive(adUnavailableText, true);
    }
    Log::Info("[PostGameScreen] Showing rewarded ad for {}x rewards...", Format::Trimmed(multiplier, 2));
    router->ShowRewarded(*this, [this, multiplier](bool earned) {
        Log::Info("[PostGameScreen] Ad result: {}", earned ? "Completed" : "Failed/Closed");
        // `claimed` is still false here, so the player can try again or take the plain claim.
        if (!earned) return SetActive(adUnavailableText, true);
        if (const auto analytics = AnalyticsManager::TryGetExisting()) {
            const int reward = RoundedAmount(multiplier * static_cast<float>(current.coinsBase));
            analytics->TrackAdRewardEarned("rewarded", "coins", reward);
            analytics->TrackAdShown("rewarded", "post_game_multiplier");
        }
        Claim(multiplier);
    });
}

void PostGameScreen::Close() {
    SetActive(root, false);
}

Button* PostGameScreen::ContinueBtn() const {
    return continueBtn;
}

AdRouter* PostGameScreen::adManager() const {
    return AdRouter::TryGetExisting();
}

// Fractions are dropped and negative times count as zero. Minutes do not roll over into hours:
// 125.9 s gives "02:05" and 3725 s gives "62:05".
std::string PostGameScreen::FormatTime(float seconds) {
    const double whole = std::max(0.0, std::floor(static_cast<double>(seconds)));
    return fmt::format("{:02}:{:02}", static_cast<int64_t>(whole / 60), static_cast<int64_t>(std::fmod(whole, 60)));
}

std::string PostGameScreen::PlaceString(int n) {
    if (n == 1) return "1st";
    if (n == 2) return "2nd";
    if (n == 3) return "3rd";
    return std::to_string(n) + "th";
}

// Runs from 0 at `t` = 0 to 1 at `t` = 1 but passes 1 on the way, with about 1.09 at `t` = 0.5.
float PostGameScreen::EaseOutBack(float t) {
    const float u = t - 1.f;
    return 1.f + 2.70158f * u * u * u + 1.70158f * u * u;
}

void PostGameScreen::OnCreate() {
    SetActive(root, false);
    if (claimBtn) claimBtn->OnClick(*this, [this] { Claim(1.f); });
    if (claimX15Btn) claimX15Btn->OnClick(*this, [this] { TryAdAndClaim(1.5f); });
    if (claimX2Btn) claimX2Btn->OnClick(*this, [this] { TryAdAndClaim(2.f); });
    if (continueBtn) continueBtn->OnClick(*this, &PostGameScreen::Close);
}

// The figures appear one after another, as each step is awaited. With all labels set, six counts
// of 0.5 s and five pauses of 0.2 s take about 4 s.
Routine PostGameScreen::AnimateStatsSequence() {
    // A copy, so that the whole sequence counts towards the same result.
    const SessionResult shown = current;
    co_await AnimateNumber(driftPointsText, static_cast<float>(shown.driftPoints), kCountDuration);
    co_await PopTextWithIcon(driftPointsText, driftPointsIcon);
    co_await AnimateNumber(driftChainText, shown.longDriftChain, kCountDuration);
    co_await PopTextWithIcon(driftChainText, longDriftChainIcon);
    co_await AnimateNumber(mxSpeedText, shown.maxSpeedAchive, kCountDuration);
    co_await PopTextWithIcon(mxSpeedText, maxSpeedAchiveIcon);
    co_await AnimateNumber(xpText, static_cast<float>(shown.xpBase), kCountDuration);
    co_await PopTextWithIcon(xpText, xpBaseIcon);
    co_await AnimateNumber(coinsText, static_cast<float>(shown.coinsBase), kCountDuration);
    co_await PopTextWithIcon(coinsText, coinsBaseIcon);
    co_await AnimateNumber(tricksText, static_cast<float>(shown.tricksCount), kCountDuration);
}

// Counts from 0 to `target` while the label moves to `originalAnchoredPos`. A duration of 0 skips
// the loop, and with it the division, and goes straight to the final value.
Routine PostGameScreen::AnimateNumber(Ref<Label> label, float target, float duration) {
    if (!label) co_return;
    const Vec2 start = RectTransform::Of(*label).anchoredPosition;
    for (float t = 0.f; t < duration; t += Time::UnscaledDelta()) {
        // The label can vanish between two frames, so it is tested again after each wait.
        if (!label) co_return;
        const float p = std::clamp(t / duration, 0.f, 1.f);
        label->SetText(Format::Grouped(math::RoundToInt64(static_cast<double>(target * p))));
        // The clamp cuts off the overshoot of the easing: the label is in place after about 37% of
        // the time and stays there while the number counts on.
        RectTransform::Of(*label).anchoredPosition =
            start + (originalAnchoredPos - start) * std::clamp(EaseOutBack(p), 0.f, 1.f);
        co_await NextFrame();
    }
    if (!label) co_return;
    // The loop ends before `p` is sure to reach 1, so the exact target and position are set here.
    label->SetText(Format::Grouped(math::RoundToInt64(static_cast<double>(target))));
    RectTransform::Of(*label).anchoredPosition = originalAnchoredPos;
}

Routine PostGameScreen::PopTextWithIcon(Ref<Label> label, Ref<Object> icon) {
    // Both pops run side by side and are not awaited; the sequence goes on after the fixed pause.
    if (label) Start(Pop(label->GetObject()));
    if (icon) Start(Pop(icon));
    co_await RealSeconds(kPopPause);
}

Routine PostGameScreen::Pop(Ref<Object> target) {
    const Vec3 rest = target->LocalScale();
    for (const Vec3& aim : {rest * kPopScale, rest}) {
        // Each step covers a share of the remaining distance, so the scale only nears its aim;
        // within 0.01 counts as reached, and the last line restores the exact scale.
        while (target && math::Distance(target->LocalScale(), aim) > 0.01f) {
            // At 60 frames per second a step covers 12 / 60 = 0.2 of what is left. The clamp keeps
            // a frame longer than 1/12 s from overshooting.
            const float step = std::clamp(Time::UnscaledDelta() * kPopRate, 0.f, 1.f);
            target->SetLocalScale(target->LocalScale() + (aim - target->LocalScale()) * step);
            co_await NextFrame();
        }
    }
    if (target) target->SetLocalScale(rest);
}

void PostGameScreen::PlayRewardsSlam() {
    if (!rewardsText) return;
    tween::Kill(*rewardsText);
    RectTransform& rect = RectTransform::Of(*rewardsText);
    // The label's present position is where the slam lands; it is lifted and enlarged first, then
    // drops back onto it.
    const Vec2 end = rect.anchoredPosition;
    rect.anchoredPosition = end + Vec2(0, kSlamRise);
    rewardsText->SetLocalScale(Vec3(1.4f));
    // The tween's accessors run after this method has returned, so they hold their own `Ref` by
    // value.
    const Ref<RectTransform> moved = rect;
    tween::Sequence(*rewardsText)
        .Then(tween::Property(
                  *rewardsText, [moved] { return moved->anchoredPosition; },
                  [moved](Vec2 position) { moved->anchoredPosition = position; }, end, 0.35f)
                  .With(Ease::OutBack))
        .Together(tween::Scale(*rewardsText, 1.f, 0.35f).With(Ease::OutBack))
        .Then(tween::Scale(*rewardsText, 1.05f, 0.08f))
        .Then(tween::Scale(*rewardsText, 1.f, 0.06f))
        .OnRealTime();
}

void PostGameScreen::StopAnimations() {
    stats.Stop();
    countUp.Stop();
    slam.Stop();
    if (rewardsText) tween::Kill(*rewardsText);
}
