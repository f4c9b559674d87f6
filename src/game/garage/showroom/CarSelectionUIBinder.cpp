/*
 * Draws the showroom screen from the manager and the rental service, and passes button presses
 * back to them. Presses change state there, and the screen learns of it through the events it
 * subscribes to while enabled; all of them lead to RefreshAll, which redraws everything from
 * current state instead of tracking what changed. A once-a-second tick takes the same path to move
 * the countdowns. Purchase and rental answers arrive in callbacks that may run later, so these
 * hold references and test them before use.
 */
#include "game/garage/showroom/CarSelectionUIBinder.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/GarageHub.h"
#include "game/common/popups/ConfirmPopup.h"
#include "game/economy/catalogue/CarDefinition.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/garage/showroom/CarSelectionSlot.h"
#include "game/playerdata/DataHandler.h"
#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/AdRouter.h"

namespace {

// Upper limit on the frames spent waiting for a first car after enabling.
constexpr int kStartUpFrames = 120;

// An existing router has the final word: when it reports no ad, the network is not asked.
bool RewardedAdReady() {
    if (const auto router = SKV::Ads::AdRouter::TryGetExisting()) return router->IsRewardedAvailable();
    const auto network = SKV::Ads::AdMobManager::TryGetExisting();
    return network && network->IsRewardedAvailable();
}

// Writes two fields of at least two digits: whole units, then the remainder in parts, with
// fractions of a second dropped. 125 s with 60 and 1 gives "02:05"; 7384 s with 3600 and 60 gives
// "02:03". The first field does not wrap, so 5400 s with 60 and 1 reads "90:00".
std::string Clock(double seconds, double unit, double part) {
    const auto whole = static_cast<int64_t>(seconds);
    return fmt::format("{:02}:{:02}", whole / static_cast<int64_t>(unit),
                       (whole % static_cast<int64_t>(unit)) / static_cast<int64_t>(part));
}

}  // namespace

void CarSelectionUIBinder::OnClickSelect() {
    if (manager) manager->SelectCurrentCar();
}

void CarSelectionUIBinder::OnClickNextOwned() {
    if (!manager) return;
    manager->NextOwnedCar();
    // The move above only changes the car on the stand, so equipping it takes this second call.
    manager->SelectCurrentCar();
}

void CarSelectionUIBinder::OnClickPreviousOwned() {
    if (!manager) return;
    manager->PreviousOwnedCar();
    manager->SelectCurrentCar();
}

void CarSelectionUIBinder::OnClickCarThumbnail(int i) {
    if (!manager) return;
    manager->OnCarTapped(i);
    // Tapping goes through Browse, which does not record the selection in the store, so it is
    // recorded here.
    if (const auto store = DataHandler::TryGetExisting()) store->garageSelectedCarIndex = i;
    const CarDefinition* car = manager->GetCar(i);
    auto* unlock = unlockButton ? unlockButton->Get<CarSelectionUnlockButton>() : nullptr;
    if (unlock && car) unlock->SetNumber(std::to_string(car->xpLevel));
}

void CarSelectionUIBinder::OnClickBuy() {
    const CarDefinition* car = manager ? manager->CurrentCar() : nullptr;
    if (!car) return;
    // Without a popup in the scene the purchase goes ahead unconfirmed.
    if (!confirmPopup) return manager->BuyCurrentCar();
    SetActive(&confirmPopup->GetObject(), true);
    // The callback captures the manager and not the screen, so confirming does not depend on this
    // component.
    const Ref<CarSelectionManager> buyer = manager;
    confirmPopup->ShowInternal(
        Tr("showroom.confirm_title"),
        Tr("showroom.confirm_body", car->displayName, manager->GetCurrentBuyPrice(),
           Tr(car->unlockedByCoins ? "showroom.coins" : "showroom.gold")),
        [buyer] {
            if (buyer) buyer->BuyCurrentCar();
        },
        [] {}, Tr("showroom.buy"), Tr("common.cancel"), false);
}

void CarSelectionUIBinder::OnClickRent() {
    const auto rentals = CarRentalManager::TryGetExisting();
    if (!manager || !rentals) return;
    const Ref<CarSelectionUIBinder> screen = this;
    rentals->BeginRentCar(manager->Index(), [screen](bool granted) {
        // Only a refusal is redrawn here. Rental changes reach the screen through its
        // OnCarRentChanged subscription.
        if (screen && !granted) screen->RefreshAll();
    });
}

void CarSelectionUIBinder::OnClickRentWithGold() {
    const auto rentals = CarRentalManager::TryGetExisting();
    if (!manager || !rentals) return;
    const Ref<CarSelectionUIBinder> screen = this;
    rentals->BeginRentCarWithGold(manager->Index(), [screen](bool granted) {
        if (!screen) return;
        if (!granted) return screen->RefreshAll();
        // Gold was spent, so the balance event is raised. It brings this screen to RefreshAll and
        // also reaches the other listeners of the manager.
        if (screen->manager) screen->manager->RaiseCoinsChanged();
    });
}

void CarSelectionUIBinder::RefreshAll() {
    const auto rentals = CarRentalManager::TryGetExisting();
    // Comes first so that the ownership and rental queries below do not see a rental that has run
    // out.
    if (rentals) rentals->ExpireExpiredRentals();
    const CarDefinition* car = manager ? manager->CurrentCar() : nullptr;
    // With no manager or an empty catalogue, the controls are hidden and the texts blanked, so
    // nothing of an earlier car stays on screen.
    if (!car) {
        if (carNameLabelGarage) carNameLabelGarage->SetText("—");
        for (Button* button :
             {buyButton.Get(), customizeButton.Get(), selectButton.Get(), rentButton.Get(), rentWithGoldButton.Get()}) {
            if (button) button->SetVisible(false);
            SetInteractable(button, false);
        }
        for (Object* object :
             {unlockButton.Get(), unlockFromCrate.Get(), notAvailableButton.Get(), rentedBadgeRoot.Get()})
            SetActive(object, false);
        for (Label* label : {rentRemainingText.Get(), rentDailyLimitText.Get(), rentGoldPriceText.Get()})
            if (label) label->SetText("");
        return;
    }

    const int shown = manager->Index();
    const int equipped = manager->GetEquippedIndex();
    const bool owned = manager->CurrentCarIsOwned();
    // Asks about the equipped car, not the shown one. Browsing to an owned car equips it, and the
    // event raised then redraws the screen with the two in step.
    const bool rentedEquipped = rentals && rentals->IsCarCurrentlyRented(equipped);
    // A car owned, if only for a rental, can be driven whatever its level.
    const bool available = car->unlocked || owned;
    const int balance = car->unlockedByCoins ? manager->GetCoins() : manager->GetGold();

    // The title names the car on the stand: over a Buy button, another car's name reads as buying that one.
    if (carNameLabelGarage) carNameLabelGarage->SetText(car->displayName.empty() ? "—" : car->displayName);
    if (buyButton) buyButton->SetVisible(!owned && available);
    // Being too poor disables the button but does not hide it: with a balance of 500 and a price
    // of 800 the price stays readable and cannot be pressed.
    SetInteractable(buyButton, !owned && balance >= manager->GetCurrentBuyPrice());
    if (buyButton && buyButton->label) {
        buyButton->label->SetText(Tr("showroom.buy_for", Format::Grouped(manager->GetCurrentBuyPrice()),
                                     Tr(car->unlockedByCoins ? "showroom.coins" : "showroom.gold")));
    }
    SetActive(comingSoonButton, !owned && car->comingSoon);
    SetActive(notAvailableButton, !owned && car->notAvailable);
    if (customizeButton) customizeButton->SetVisible(owned && !rentedEquipped);
    SetInteractable(customizeButton, owned && !rentedEquipped);
    if (selectButton) selectButton->SetVisible(owned);
    SetInteractable(selectButton, available && owned && shown != equipped);
    // A locked car shows either this level button or the crate hint below, depending on
    // unlockedByCrate.
    SetActive(unlockButton, !available && !owned && !car->unlockedByCrate);
    // The arrows reach a locked car too, and its button must not keep the level of the last car tapped.
    if (auto* unlock = unlockButton ? unlockButton->Get<CarSelectionUnlockButton>() : nullptr)
        unlock->SetNumber(std::to_string(car->xpLevel));
    SetActive(unlockFromCrate, !available && car->unlockedByCrate);
    for (int slot = 0; slot < std::ssize(carSelectionSlots); ++slot) {
        // Slots beyond the end of the catalogue are harmless, as Setup returns when the index
        // names no car.
        if (carSelectionSlots[slot]) carSelectionSlots[slot]->Setup(*manager, slot);
    }
    RefreshRental(owned, manager->GetGold());
}

void CarSelectionUIBinder::GotoStore() {
    if (!g_manager) return;
    g_manager->ShowStore();
    constexpr int kBundledCar = 9;
    // Without a manager the index falls back to 0, which leads to the cars tab.
    const int shown = manager ? manager->Index() : 0;
    if (shown == kBundledCar) {
        g_manager->ShowStoreBundles();
        Log::Info("CarIndex10");
    } else {
        Log::Info("CarIndex {}", shown);
        g_manager->ShowStoreCars();
    }
}

void CarSelectionUIBinder::GotoBundleStore() {
    if (!g_manager) return;
    g_manager->ShowStore();
    g_manager->ShowStoreBundles();
}

// Needs a non-null manager, which RefreshAll has established by the time it calls this.
void CarSelectionUIBinder::RefreshRental(bool owned, int gold) {
    if (!rentButton && !rentWithGoldButton && !rentedBadgeRoot && !rentRemainingText && !rentDailyLimitText &&
        !rentGoldPriceText)
        return;
    const auto rentals = CarRentalManager::TryGetExisting();
    const int car = manager->Index();
    const bool rentable = rentals && rentals->IsCarRentable(car);
    const bool rented = rentals && rentals->IsCarCurrentlyRented(car);
    const bool canToday = rentals && rentals->CanRentToday();
    const bool adReady = RewardedAdReady();
    const int goldPrice = rentals ? rentals->RentGoldPrice() : 0;
    // A car held on rental counts as owned, so the offer disappears while the rented badge shows.
    const bool blocked = owned || !rentable;

    SetActive(rentOfferRoot, !blocked);
    if (rentButton) rentButton->SetVisible(!blocked);
    SetInteractable(rentButton, canToday && adReady && !rented && !blocked);
    if (rentWithGoldButton) rentWithGoldButton->SetVisible(!blocked && goldPrice > 0);
    // A gold price of 0 hides this button altogether. With a price of 50 and 30 gold it is visible
    // but disabled.
    SetInteractable(rentWithGoldButton, canToday && goldPrice > 0 && gold >= goldPrice && !rented && !blocked);
    if (rentGoldPriceText) rentGoldPriceText->SetText(goldPrice < 1 ? "" : std::to_string(goldPrice));
    SetActive(rentedBadgeRoot, rented);
    if (rentRemainingText) rentRemainingText->SetText(rented ? Clock(rentals->GetRemainingTime(car), 60, 1) : "");
    if (rentDailyLimitText) {
        // The wait is shown only for a car that could be rented if today's allowance were not used
        // up. It reads in hours and minutes: 3900 s gives "01:05".
        const bool empty = blocked || canToday || !rentals;
        rentDailyLimitText->SetText(empty ? "" : Clock(rentals->GetTimeUntilNextDailyRental(), 3600, 60));
    }
}

void CarSelectionUIBinder::OnEnable() {
    if (!manager) return Log::Warning("CarSelectionUIBinder: Manager not set.");
    for (Event<>* event : {&manager->OnSelectionChanged, &manager->OnCoinsChanged, &manager->OnEquippedCarChanged})
        event->Add(*this, &CarSelectionUIBinder::RefreshAll);
    CarRentalManager::OnCarRentChanged.Add(*this, &CarSelectionUIBinder::RefreshAll);
    g_manager = GarageHub::Current();
    // Stops a wait left from an earlier enable, so that only one runs at a time.
    startUp.Stop();
    startUp = Start(RefreshWhenReady());
}

void CarSelectionUIBinder::OnDisable() {
    if (manager) {
        for (Event<>* event : {&manager->OnSelectionChanged, &manager->OnCoinsChanged, &manager->OnEquippedCarChanged})
            event->Remove(*this);
    }
    // Outside the manager check because this event is static and was subscribed separately.
    CarRentalManager::OnCarRentChanged.Remove(*this);
    startUp.Stop();
}

// The countdowns tick once a second while the screen is open, and a rental that runs out ends there and then.
void CarSelectionUIBinder::OnUpdate() {
    if (!manager || Time::Unscaled() < nextCountdown) return;
    // Counted from now and not from the previous deadline, so a long stall is followed by one
    // refresh instead of a burst. As nextCountdown starts at 0, the first update refreshes at
    // once.
    nextCountdown = Time::Unscaled() + 1;
    RefreshAll();
}

// Waits at least one frame, then until the manager has a car or the limit is reached. The refresh
// runs in either case, and without a car it draws the empty state. The manager is tested on each
// pass because it may go away during the wait.
Routine CarSelectionUIBinder::RefreshWhenReady() {
    co_await NextFrame();
    for (int frame = 0; frame < kStartUpFrames && manager && !manager->CurrentCar(); ++frame) co_await NextFrame();
    RefreshAll();
}
