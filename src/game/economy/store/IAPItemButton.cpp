/*
 * Draws one store item and carries out a tap on it: a rewarded ad for a free item, otherwise a
 * charge of gold or keys through the wallet. UpdateUI redraws from the item, the player's record
 * and isProcessing, so state is changed first and drawn after. A tap runs from OnButtonClicked to
 * one of three handlers, which report the outcome through the purchase events. Gold and key
 * purchases finish within the call, between BeginProcessing and EndPurchase; the ad flow finishes
 * in a callback. The buttons share one list, used to refresh them together and to tell whether a
 * store ad can be watched.
 */
#include "game/economy/store/IAPItemButton.h"

#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/popups/GenericPopup.h"
#include "game/economy/crates/ContaineManager.h"
#include "game/economy/store/StoreManager.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/ads/AdLabelOverlay.h"
#include "game/services/ads/AdMobManager.h"

namespace SKV::IAP {
namespace {

// OnCreate adds to it and OnDestroy removes. Entries may still be null, so readers test each one.
RunLocal<std::vector<Ref<IAPItemButton>>> instances;

/// The marks that would reorder a number or a price when the label runs right to left.
bool IsBidiControl(char32_t c) {
    return c == U'\u200E' || c == U'\u200F' || (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069');
}

// For text that is ready to show, such as amounts and prices; WriteKey is for translation keys.
void Write(Label* label, const std::string& text) {
    if (!label) return;
    std::u32string codePoints = Text::Decode(text);
    std::erase_if(codePoints, IsBidiControl);
    label->SetText(Text::Encode(codePoints));
}

void WriteKey(Label* label, const std::string& key) {
    // An empty key clears the label without a look-up.
    if (label) label->SetText(key.empty() ? Caption() : Tr(key));
}

// Amounts of zero or less are left out: 50 gold and 2 keys give "Watch ad to get 50 Gold + 2
// Keys".
std::string RewardParts(const IAPItemData& item) {
    std::vector<std::string> parts;
    if (item.goldAmount > 0) parts.push_back(fmt::format("{} Gold", item.goldAmount));
    if (item.coinsAmount > 0) parts.push_back(fmt::format("{} Coins", item.coinsAmount));
    if (item.keysAmount > 0) parts.push_back(fmt::format("{} Keys", item.keysAmount));
    if (item.xpAmount > 0) parts.push_back(fmt::format("{} XP", item.xpAmount));
    return parts.empty() ? "Watch ad to get reward" : "Watch ad to get " + Text::Join(parts, " + ");
}

std::string RewardNumbers(const IAPItemData& item) {
    std::string numbers;
    for (int amount : {item.goldAmount, item.coinsAmount, item.keysAmount, item.xpAmount}) {
        if (amount > 0) numbers += std::to_string(amount) + " ";
    }
    // Drops the space after the last number, "50 2 " becoming "50 2". pop_back on an empty string
    // is undefined, hence the test.
    if (!numbers.empty()) numbers.pop_back();
    return numbers;
}

// Also false while there is no player data, so a car does not count as owned before the record is
// there.
bool OwnsCar(const IAPItemData& item) {
    const PlayerData* player = SavedData::TryGetPlayerData();
    return item.isCar && player && std::ranges::find(player->unlockedCars, item.carID) != player->unlockedCars.end();
}

}  // namespace

std::vector<Ref<IAPItemButton>>& IAPItemButton::AllInstances() {
    return *instances;
}

void IAPItemButton::RefreshAllUI() {
    std::erase_if(*instances, [](const Ref<IAPItemButton>& item) { return !item; });
    Log::Info("[IAPItemButton] Refreshing UI for {} IAPItemButton instances", instances->size());
    // Walks a copy, so that a button created or destroyed during a redraw cannot invalidate the
    // loop. Inactive buttons are passed over; OnEnable redraws them.
    for (const Ref<IAPItemButton>& item : std::vector(*instances)) {
        if (item && item->GetObject().IsActive()) item->UpdateUI();
    }
}

void IAPItemButton::SetIAPItem(IAPItemData item) {
    iapItem = std::move(item);
    UpdateUI();
}

void IAPItemButton::OnCreate() {
    button = Get<Button>();
    // Without a Button the component never registers: OnEnable then does nothing, and RefreshAllUI
    // does not reach it.
    if (!button) return Log::Error("[IAPItemButton] Button component not found!");
    button->onClick.Add(*this, &IAPItemButton::OnButtonClicked);
    instances->push_back(this);
    registered = true;
}

void IAPItemButton::OnStart() {
    // Comes first, because the reset check and the redraw read the test values it restores.
    LoadTestState();
    CheckAndResetDailyLimit();
    UpdateUI();
}

void IAPItemButton::OnEnable() {
    if (!registered) return;
    CheckAndResetDailyLimit();
    UpdateUI();
    // Stops an earlier timer first, so that no more than one runs for this button.
    balanceCheck.Stop();
    // Key balances and ad readiness change without telling the button, so it looks again at this
    // interval.
    balanceCheck = CallEvery(ButtonStateRefreshInterval, ButtonStateRefreshInterval, [this] { ButtonStateUpdate(); });
}

// Both jobs end here; OnEnable starts the timer again, and its redraw restarts the countdown if
// the limit still holds.
void IAPItemButton::OnDisable() {
    StopCountdownLoop();
    balanceCheck.Stop();
}

void IAPItemButton::OnDestroy() {
    StopCountdownLoop();
    std::erase_if(*instances, [this](const Ref<IAPItemButton>& item) { return !item || item.Get() == this; });
}

void IAPItemButton::UpdateUI() {
    if (!iapItem) {
        for (Label* label : {nameText.Get(), descriptionText.Get(), priceText.Get(), rewardsText.Get()})
            Write(label, "");
        SetInteractable(button, false);
        // Must return here, as UpdateSpecialUI reads the item without a test.
        return;
    }
    const IAPItemData& item = *iapItem;
    if (item.isFreeItem) {
        // A free item's name is built from its amounts; displayName is used only for the others,
        // as a translation key.
        Write(nameText, RewardParts(item));
    } else {
        WriteKey(nameText, item.displayName);
    }
    WriteKey(descriptionText, item.description);
    if (item.isFreeItem) {
        Write(priceText, "Watch Ad");
    } else if (item.IsGoldPriced()) {
        Write(priceText, std::to_string(item.goldCost));
    } else if (item.IsKeyPriced()) {
        Write(priceText, std::to_string(item.keyCost));
    }
    Write(rewardsText, RewardNumbers(item));

    const bool owned = OwnsCar(item);
    // Ownership outranks the other rules: an owned car stays closed even if its ad is ready or the
    // keys suffice.
    if (owned && disableWhenPurchased) {
        SetInteractable(button, false);
    } else if (item.isFreeItem) {
        const bool watchable = CanWatchNow();
        SetInteractable(button, watchable && !isProcessing);
        SetActive(NotificationDot, watchable && !isProcessing);
        // Reported on each redraw of a free item, since its count or ad may just have changed the
        // answer for the whole store.
        RaiseStoreVideoState();
    } else if (!item.IsGoldPriced() && item.IsKeyPriced()) {
        // Whether a key item is open depends on the balance; the timer applies the same rule.
        ButtonStateUpdate();
    }
    SetActive(purchasedIndicator, owned);
    SetActive(processingIndicator, isProcessing);
    UpdateSpecialUI();
    UpdateAdCounterUI();
}

// Needs a free item, a count below the limit and a loaded ad. The count may be reset on the way,
// so this can write preferences.
bool IAPItemButton::CanWatchNow() {
    if (!iapItem || !iapItem->isFreeItem) return false;
    if (GetDailyAdsWatched() >= dailyAdLimit) return false;
    Ads::IAdService* ads = FindAdService();
    return ads && ads->IsRewardedAvailable();
}

// Asks every registered button, not just this one: the flag stays true while at least one idle
// free item can be watched.
void IAPItemButton::RaiseStoreVideoState() {
    bool any = false;
    for (const Ref<IAPItemButton>& item : std::vector(*instances)) {
        if (item && !item->isProcessing && item->CanWatchNow()) any = true;
    }
    EventHandler::RaiseStoreVideo(any);
}

void IAPItemButton::UpdateSpecialUI() {
    const IAPItemData& item = *iapItem;
    // Each mark is switched off as well as on, because SetIAPItem may give the button a different
    // item.
    SetActive(freeBanner, item.isFreeItem);
    SetActive(adBannerImage, item.isFreeItem);
    if (adBannerText) {
        SetActive(&adBannerText->GetObject(), item.isFreeItem);
        if (item.isFreeItem) {
            Write(adBannerText, "AD");
            if (adBannerText->GetText() != "AD") {
                Log::Warning("[IAPItemButton] Ad banner text is '{}' but should be 'AD'. Attempting to fix...",
                             adBannerText->GetText());
                Write(adBannerText, "AD");
            }
        }
    }
    SetActive(discountBadge, item.discountPercentage > 0);
    if (item.discountPercentage > 0) Write(discountText, fmt::format("-{}%", item.discountPercentage));
    if (originalPriceText) {
        const bool shown =
            item.discountPercentage > 0 && !item.originalPrice.empty() && !item.isFreeItem && !item.IsGoldPriced();
        SetActive(&originalPriceText->GetObject(), shown);
        if (shown) Write(originalPriceText, item.originalPrice);
    }
    const bool timed = item.isLimitedTime && item.timeRemainingHours > 0;
    SetActive(timerContainer, timed);
    if (timed) {
        // The casts cut off fractions: 2.75 hours give 2 hours and 0.75 * 60 = 45 minutes, shown
        // as "2h45m".
        const int hours = static_cast<int>(item.timeRemainingHours);
        const int minutes = static_cast<int>((item.timeRemainingHours - static_cast<float>(hours)) * 60.f);
        Write(timerText, fmt::format("{}h{}m", hours, minutes));
    }
    SetActive(bonusIndicator, item.bonusPercentage > 0);
    if (item.bonusPercentage > 0) Write(bonusText, fmt::format("+{}%", item.bonusPercentage));
    SetActive(specialBadgeObject, !item.specialBadge.empty());
    if (!item.specialBadge.empty()) WriteKey(specialBadgeText, item.specialBadge);
}

void IAPItemButton::ButtonStateUpdate() {
    if (!iapItem) return;
    // A free item follows the ad's readiness, which comes and goes while the store is open.
    if (iapItem->isFreeItem) {
        // Redraws only when the answer has changed, so most ticks cost no more than the check.
        // While an ad is being processed the button is closed on purpose, and the difference is
        // ignored.
        if (button && !isProcessing && button->interactable != CanWatchNow()) UpdateUI();
        return;
    }
    if (iapItem->IsGoldPriced() || !iapItem->IsKeyPriced()) return;
    if (OwnsCar(*iapItem) && disableWhenPurchased) return;
    const PlayerData* player = SavedData::TryGetPlayerData();
    // Without player data the button is closed, as there is no balance to compare.
    SetInteractable(button, !isProcessing && player && player->keys >= iapItem->keyCost);
}

void IAPItemButton::OnButtonClicked() {
    // Asked before the item is looked at, so gold and key purchases need the network as well.
    if (!platform::IsNetworkReachable()) {
        if (GenericPopup* popup = GenericPopup::Instance()) popup->ShowPopup(AlertEnum::InternetConnection);
        return;
    }
    if (!iapItem) return Log::Warning("[IAPItemButton] No IAP item assigned!");
    if (iapItem->isFreeItem) return HandleFreeItem();
    if (iapItem->IsGoldPriced()) return HandleGoldPurchase();
    // Takes whatever is neither free nor gold-priced, including an item without a price, which the
    // handler refuses.
    HandleKeyPurchase();
}

// Tests the limit and the ad again at the tap, since the button's state may be as old as its last
// refresh. Each refusal goes through ShowNotAvailable, which raises the failure event.
void IAPItemButton::HandleFreeItem() {
    CheckAndResetDailyLimit();
    if (GetDailyAdsWatched() >= dailyAdLimit) {
        Log::Info("[IAPItemButton] Daily ad limit reached");
        UpdateAdCounterUI();
        return ShowNotAvailable("Daily ad limit reached. Resets tomorrow.");
    }
    Ads::IAdService* ads = FindAdService();
    if (!ads) {
        Log::Warning("[IAPItemButton] Ad service not available for free item!");
        return ShowNotAvailable("Ad service not available");
    }
    if (!ads->IsRewardedAvailable()) {
        Log::Warning("[IAPItemButton] Rewarded ad not available");
        // Asks for an ad now, so that a later tap may find one ready.
        if (const auto manager = Ads::AdMobManager::TryGetExisting()) manager->LoadRewarded();
        return ShowNotAvailable("Ad is loading. Please try again in a moment.");
    }
    // Closes the button before the ad is requested, so a second tap cannot start another one.
    BeginProcessing();
    const Ref<IAPItemButton> self = this;
    const auto finish = [self](bool earned) {
        if (!self) return;
        IAPItemButton& item = *self;
        // Cleared on both outcomes, so an ad broken off early opens the button again.
        item.isProcessing = false;
        item.UpdateUI();
        // The item may have been taken away while the ad ran; then nothing is counted or granted,
        // and no event is raised.
        if (!earned || !item.iapItem) {
            if (item.iapItem) item.OnPurchaseFailed.Raise(*item.iapItem, "Please watch the complete ad to earn reward");
            return;
        }
        item.IncrementDailyAdCount();
        item.GrantFreeItemRewards();
        item.OnPurchaseSuccess.Raise(*item.iapItem);
        Log::Info("[IAPItemButton] Free item reward granted: {}", item.iapItem->itemId);
        // A second redraw is needed, because the one above ran before this ad was counted.
        item.UpdateUI();
    };
    // The providers answer on the main thread; the answer is dropped when the button has gone meanwhile.
    ads->ShowRewarded(finish);
}

void IAPItemButton::ShowNotAvailable(std::string message) {
    const Ref<IAPItemButton> self = this;
    // The callback holds a copy of the message, because the original is still needed below if the
    // overlay does not appear.
    const bool shown = Ads::AdLabelOverlay::GetOrCreate().ShowAdNotAvailable([self, message] {
        if (self) self->Fail(message);
    });
    // Without the overlay its callback is not waited for, and the failure is raised at once.
    if (!shown) Fail(std::move(message));
}

// Frees and redraws the button before the event, so listeners find it in its final state.
void IAPItemButton::Fail(std::string message) {
    isProcessing = false;
    UpdateUI();
    if (iapItem) OnPurchaseFailed.Raise(*iapItem, message);
}

// Always returns true, so a caller can put it last in a condition: it then runs only if the parts
// before it hold, and the caller returns.
bool IAPItemButton::RefuseInvalid(std::string_view reason, std::string_view flow) {
    Log::Warning("[IAPItemButton] Invalid {} purchase configuration: {}. Nothing was charged.", flow, reason);
    OnPurchaseFailed.Raise(*iapItem, "Invalid purchase configuration");
    return true;
}

// Gathers the amounts above zero and applies them in one call. It needs an item and saves nothing;
// the callers save afterwards.
void IAPItemButton::GrantAmounts() {
    const IAPItemData& item = *iapItem;
    std::vector<Wallet::Amount> amounts;
    const auto grant = [&amounts](Wallet::Stat stat, int amount) {
        if (amount > 0) amounts.push_back(Wallet::Grant(stat, amount));
    };
    grant(Wallet::Stat::Gold, item.goldAmount);
    grant(Wallet::Stat::Coins, item.coinsAmount);
    grant(Wallet::Stat::Keys, item.keysAmount);
    grant(Wallet::Stat::XP, item.xpAmount);
    Wallet::Apply(amounts);
}

void IAPItemButton::GrantFreeItemRewards() {
    DataHandler* store = DataHandler::Instance();
    if (!iapItem || !store) return;
    GrantAmounts();
    if (iapItem->isCrate) {
        if (ContaineManager* crates = ContaineManager::Find()) crates->OpenOne();
    }
    // Saved after the amounts are credited, so the save includes them.
    store->SaveData(true);
    UpdateTopBarHUD();
}

// Every refusal comes before BeginProcessing and Wallet::Apply, so a refused purchase takes
// nothing. At a cost of 100 for 500 coins, gold falls by 100, goldSpent rises by 100 and coins
// rise by 500.
void IAPItemButton::HandleGoldPurchase() {
    const IAPItemData& item = *iapItem;
    if (!item.IsGoldPriced()) {
        Log::Warning("[IAPItemButton] Invalid gold purchase configuration!");
        OnPurchaseFailed.Raise(item, "Invalid purchase configuration");
        return;
    }
    // Gold pays out the four amounts alone: a crate, car or plate would take the gold and give nothing.
    if (item.isCrate && RefuseInvalid("a crate", "gold")) return;
    if (item.isCar && RefuseInvalid("a car", "gold")) return;
    if (item.isPlate && RefuseInvalid("a plate", "gold")) return;
    DataHandler* store = StoreOrFail();
    if (!store) return;
    PlayerData& player = SavedData::PlayerData();
    // Built once and used for both the check and the charge, so the sum tested is the sum taken.
    const Wallet::Amount price = Wallet::Charge(Wallet::Stat::Gold, item.goldCost, Wallet::Report::Spent);
    if (Wallet::Check({price}) != Wallet::Refusal::None) {
        Log::Warning("[IAPItemButton] Not enough gold! Required: {}, Have: {}", item.goldCost, player.gold);
        OnPurchaseFailed.Raise(item, fmt::format("Not enough gold! Need {} gold", item.goldCost));
        // A player short of gold is sent to the store's gold tab, if the store window is found.
        if (StoreManager* window = scene::Find<StoreManager>()) window->OnGoldTabClicked();
        return;
    }
    BeginProcessing();
    // The store counts its gold spent in the record alone, without the leaderboards' submission.
    Wallet::Apply({price}, {.announces = false, .source = "store_item"});
    // Stops at the type's limit, where a plain addition could overflow.
    player.playerStats.goldSpent = math::SaturatingAdd(player.playerStats.goldSpent, item.goldCost);
    GrantAmounts();
    // Follows both the charge and the payout, so one commit covers the two.
    store->CommitProgressMutation("store-gold-purchase", true);
    EndPurchase();
    Log::Info("[IAPItemButton] Gold purchase successful: {}", item.itemId);
}

void IAPItemButton::HandleKeyPurchase() {
    const IAPItemData& item = *iapItem;
    if (!item.IsKeyPriced()) {
        Log::Warning("[IAPItemButton] Invalid Key purchase configuration!");
        OnPurchaseFailed.Raise(item, "Invalid purchase configuration");
        return;
    }
    // Looked up before anything is charged: a crate without an opener is refused below while the
    // player still has the keys. For other items it stays null, and no crate is opened.
    ContaineManager* crates = item.isCrate ? ContaineManager::Find() : nullptr;
    if (item.isCar && RefuseInvalid("a car", "key")) return;
    if (item.isPlate && RefuseInvalid("a plate", "key")) return;
    if (item.isCrate && !crates && RefuseInvalid("a crate while no crate opener is loaded", "key")) return;
    DataHandler* store = StoreOrFail();
    if (!store) return;
    const PlayerData& player = SavedData::PlayerData();
    const Wallet::Amount price = Wallet::Charge(Wallet::Stat::Keys, item.keyCost, Wallet::Report::Spent);
    if (Wallet::Check({price}) != Wallet::Refusal::None) {
        Log::Warning("[IAPItemButton] Not enough Key! Required: {}, Have: {}", item.keyCost, player.keys);
        OnPurchaseFailed.Raise(item, fmt::format("Not enough key! Need {} key", item.keyCost));
        return;
    }
    BeginProcessing();
    // Paid before the amounts are granted and the crates opened, and after the last check that can
    // refuse.
    Wallet::Apply({price}, {.announces = false, .source = "crate"});
    GrantAmounts();
    if (crates) {
        if (item.TenCrate) {
            crates->OpenTen();
        } else {
            crates->OpenOne();
        }
    }
    store->CommitProgressMutation("store-key-purchase", true);
    EndPurchase();
}

// Raises the failure itself, so the caller only has to return on null. It needs an item for the
// event.
DataHandler* IAPItemButton::StoreOrFail() {
    DataHandler* store = DataHandler::Instance();
    if (store) return store;
    Log::Error("[IAPItemButton] DataHandler not available!");
    OnPurchaseFailed.Raise(*iapItem, "Game data not available");
    return nullptr;
}

void IAPItemButton::BeginProcessing() {
    isProcessing = true;
    // Redrawn before the event, so that listeners already find a free or key item's button closed.
    UpdateUI();
    OnPurchaseProcessing.Raise(*iapItem);
}

void IAPItemButton::EndPurchase() {
    // Cleared before UpdateUI, which reads it; success is raised last, when the button and the top
    // bar show the new balances.
    isProcessing = false;
    UpdateUI();
    UpdateTopBarHUD();
    OnPurchaseSuccess.Raise(*iapItem);
}

void IAPItemButton::UpdateTopBarHUD() {
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (!TopBarHUD::I()) {
        return Log::Warning(
            "[IAPItemButton] TopBarHUD not found in scene - header UI will not update. Make sure TopBarHUD component "
            "exists in scene.");
    }
    if (!player) return;
    // Writes the record's totals rather than adding the amounts granted, so repeated calls do no
    // harm.
    TopBarHUD::SetXP(player->WholeXP());
    TopBarHUD::SetCash(player->coins);
    TopBarHUD::SetGold(player->gold);
    TopBarHUD::SetKeys(player->keys);
}

// Prefers the existing AdMobManager, then the first ad service found in the scene. Null means
// there is none, and the callers test for it.
Ads::IAdService* IAPItemButton::FindAdService() {
    if (const auto manager = Ads::AdMobManager::TryGetExisting()) return manager.Get();
    const std::vector<Ads::IAdService*> found = scene::FindAll<Ads::IAdService>();
    return found.empty() ? nullptr : found.front();
}

void IAPItemButton::AutoAssignUIReferences() {
    const auto child = [this](std::string_view name) -> Object* {
        // Looks at direct children only and takes the first with the name; the label may then lie
        // deeper and be inactive.
        for (int i = 0; i < GetObject().ChildCount(); ++i) {
            Object* candidate = GetObject().Child(i);
            if (candidate->name == name) return candidate;
        }
        return nullptr;
    };
    const auto label = [&child](std::string_view name) -> Label* {
        Object* found = child(name);
        return found ? found->GetInChildren<Label>(Search::IncludeInactive) : nullptr;
    };
    nameText = label("NameText");
    descriptionText = label("DescriptionText");
    priceText = label("PriceText");
    rewardsText = label("RewardsText");
    // Unlike the other fields, iconImage keeps its value when the child is missing; the rest
    // become null.
    if (Object* icon = child("Icon")) iconImage = icon->Get<Picture>();
    processingIndicator = child("ProcessingIndicator");
    purchasedIndicator = child("PurchasedIndicator");
    freeBanner = child("FreeBanner");
    // The second name is tried only if the first finds nothing.
    adBannerImage = child("AdBannerImage") ? child("AdBannerImage") : child("AdBanner");
    adBannerText = label("AdBannerText") ? label("AdBannerText") : label("WatchAdText");
    discountBadge = child("DiscountBadge");
    // One child serves both fields: the badge object is switched on and off, and the label found
    // under it carries the text.
    discountText = label("DiscountBadge");
    originalPriceText = label("OriginalPrice");
    timerContainer = child("Timer");
    timerText = label("Timer");
    bonusIndicator = child("BonusIndicator");
    bonusText = label("BonusIndicator");
    specialBadgeObject = child("SpecialBadge");
    specialBadgeText = label("SpecialBadge");
}

}  // namespace SKV::IAP
