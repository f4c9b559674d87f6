/*
 * Runs the rims panel from opening to leaving: it sorts the buttons for the current car, previews
 * a clicked rim, and selects or sells it. A click sets currentSelectedRim, which the buy button,
 * the popup and BuyRim then work on. An owned rim is written to the save at once, while a locked
 * one is only previewed until BuyRim has charged for it. The car is brought back to the saved
 * choice through ApplySavedRim, so the record has to be updated before that call.
 */
#include "game/garage/rims/RimUIController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/Language.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/economy/wallet/Wallet.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/GameTelemetryTracker.h"

int RimUIController::CurrentCar() {
    return SavedData::Record().CurrentCar;
}

RimApplier* RimUIController::SceneRims() {
    return scene::Find<RimApplier>();
}

std::string_view RimUIController::GetRimCurrencyType(const RimUIButton* rim) {
    if (!rim) return "unknown";
    return rim->CostsGold() ? "gold" : "coins";
}

void RimUIController::OnEnable() {
    SetActive(confirmPopup, false);
    if (RimCam) RimCam->SetEnabled(true);
    if (mainCam) mainCam->SetEnabled(false);
    // Without player data the cameras have still changed over, but no list is built.
    if (!SavedData::TryGetPlayerData()) return;
    BuildUI(CurrentCar());
    GameTelemetryTracker::Instance()->TrackCustomizationPanelOpened("rims", CurrentCar());
    RefreshUI();
}

void RimUIController::OnDisable() {
    if (RimCam) RimCam->SetEnabled(false);
    if (mainCam) mainCam->SetEnabled(true);
    SetActive(UnlockConfirmPopup, false);
    // However the player leaves, a rim that was only looked at comes off the car.
    if (SavedData::TryGetPlayerData()) BackFromRim();
}

// Buttons that do not fit the car are hidden, and the rest go under their category's container.
// One that is already there is not moved, so opening the panel again leaves it in place.
void RimUIController::BuildUI(int currentCarId) {
    for (const Ref<RimUIButton>& rim : allRims) {
        if (!rim) continue;
        const bool fits = rim->Fits(currentCarId);
        rim->GetObject().SetActive(fits);
        if (!fits) continue;
        for (const RimCategoryContainer& container : categories) {
            if (container.category == rim->category && container.contentRoot &&
                rim->GetObject().Parent() != container.contentRoot.Get())
                rim->GetObject().SetParent(container.contentRoot);
        }
    }
}

// Lock, tick and outline are all taken from the saved record, so calling this moves the outline
// from a previewed rim back to the selected one.
void RimUIController::RefreshUI() {
    const CarRimData& entry = SavedData::PlayerData().carsRims.GetCar(CurrentCar());
    for (const Ref<RimUIButton>& rim : allRims) {
        if (!rim) continue;
        const bool fits = rim->Fits(CurrentCar());
        rim->GetObject().SetActive(fits);
        if (!fits) continue;
        const bool unlocked = entry.IsUnlocked(rim->rimId, rim->category);
        const bool selected = rim->rimId == entry.selectedRimId && rim->category == entry.selectedRimCategory;
        Log::Info("Unlocked Rim {} {}", rim->GetObject().name, unlocked ? "True" : "False");
        rim->UpdateUI(unlocked, selected);
        rim->ShowIOutLine(entry.selectedRimId, entry.selectedRimCategory);
    }
}

// Both owned and locked rims are previewed first; what follows the early return is for owned rims
// only.
void RimUIController::OnRimClicked(RimUIButton& rim) {
    currentSelectedRim = &rim;
    for (const Ref<RimUIButton>& each : allRims) {
        if (each) each->ShowIOutLine(rim.rimId, rim.category);
    }
    const int car = CurrentCar();
    CarRimData& entry = SavedData::PlayerData().carsRims.GetCar(car);
    const bool unlocked = entry.IsUnlocked(rim.rimId, rim.category);
    GameTelemetryTracker& telemetry = *GameTelemetryTracker::Instance();
    telemetry.TrackRimPreviewed(car, rim.rimId, RimCategoryName(rim.category));
    // Affordability is worked out at the click, from the rim just stored in currentSelectedRim, so
    // that assignment has to come first.
    if (buyButton) buyButton->interactable = CanBePurchaseAble();

    Log::Info("RIM_0");
    if (RimApplier* applier = SceneRims()) {
        Log::Info("RIM_1 {}", applier->GetObject().name);
        Log::Info("RIM_2 {}", applier->GetObject().name);
        applier->RimPreview(rim.rimId, rim.category);
    }
    if (buyButton) buyButton->GetObject().SetActive(!unlocked);
    // A locked rim stays on the car as a preview, with the buy button showing and the save
    // untouched.
    if (!unlocked) return;

    entry.selectedRimId = rim.rimId;
    entry.selectedRimCategory = rim.category;
    if (DataHandler* store = DataHandler::TryGetExisting()) store->SaveData(true);
    telemetry.TrackRimSelected(car, rim.rimId, RimCategoryName(rim.category));
    // The applier reads the record, which by now holds the new choice.
    if (RimApplier* applier = SceneRims()) applier->ApplySavedRim();
    RefreshUI();
}

bool RimUIController::CanBePurchaseAble() const {
    if (!currentSelectedRim) return false;
    const PlayerData& player = SavedData::PlayerData();
    // A balance equal to the price is enough: 500 coins buy a rim that costs 500.
    return (currentSelectedRim->CostsGold() ? player.gold : player.coins) >= currentSelectedRim->price;
}

void RimUIController::BuyBtn() {
    if (currentSelectedRim) ShowCinfirmPopup(*currentSelectedRim);
}

void RimUIController::ShowCinfirmPopup(RimUIButton& rimUIButton) {
    SetActive(UnlockConfirmPopup, true);
    const Object& button = rimUIButton.GetObject();
    // A button without children, or whose first child has no picture, leaves the popup's icon as
    // it was.
    const Picture* icon = button.ChildCount() > 0 ? button.Child(0)->Get<Picture>() : nullptr;
    if (p_ConfirmItemIcon && icon) p_ConfirmItemIcon->sprite = icon->sprite;
    if (p_priceTxt) {
        // The price ends the question that the popup's title begins, so its question mark comes last in the reading
        // order: at the left in Arabic.
        p_priceTxt->format.direction =
            language::IsRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        p_priceTxt->SetText(std::to_string(rimUIButton.price) + "?");
    }
    if (p_ConfirmCurrencyIcon) p_ConfirmCurrencyIcon->sprite = rimUIButton.CostsGold() ? goldIcon : coinIcon;
}

// The order matters: charge, unlock, select, save, then show. A failed charge returns before the
// record is touched, so the rim stays locked and the earlier selection stands.
void RimUIController::BuyRim() {
    if (!currentSelectedRim) return;
    RimUIButton& rim = *currentSelectedRim;
    const int car = CurrentCar();
    PlayerData& player = SavedData::PlayerData();
    CarRimData& entry = player.carsRims.GetCar(car);
    // Closed before the charge, so the popup goes away even when the charge fails.
    SetActive(UnlockConfirmPopup, false);
    // A second confirm of a rim that is already owned only selects it.
    if (!entry.IsUnlocked(rim.rimId, rim.category)) {
        const Wallet::Stat currency = rim.CostsGold() ? Wallet::Stat::Gold : Wallet::Stat::Coins;
        if (!Wallet::Apply({Wallet::Charge(currency, rim.price)}, {.announces = false})) return;
        // The rim is unlocked and reported between the charge and its gold count, which follow here.
        entry.UnlockRim(rim.rimId, rim.category);
        GameTelemetryTracker::Instance()->TrackRimPurchased(car, rim.rimId, RimCategoryName(rim.category),
                                                            GetRimCurrencyType(&rim), rim.price);
        // Coin purchases and free rims add nothing to the count of gold spent.
        if (rim.CostsGold() && rim.price > 0) Wallet::CountGoldSpent(rim.price);
    }
    entry.selectedRimId = rim.rimId;
    entry.selectedRimCategory = rim.category;
    // Saving waits until the selection is in the record too, so the unlock and the choice are
    // stored together.
    if (DataHandler* store = DataHandler::TryGetExisting()) store->SaveData(true);
    GameTelemetryTracker::Instance()->TrackRimSelected(car, rim.rimId, RimCategoryName(rim.category));
    // The rim is owned now, so there is nothing left to buy until another locked one is clicked.
    if (buyButton) buyButton->GetObject().SetActive(false);
    if (RimApplier* applier = SceneRims()) applier->ApplySavedRim();
    RefreshUI();
}

// The preview and currentSelectedRim are kept, so the buy button can open the popup for the same
// rim again.
void RimUIController::CancelPurchase() {
    SetActive(UnlockConfirmPopup, false);
}

// After a purchase or a selection the saved rim is the one on show, so this changes the look only
// when a locked rim was being previewed.
void RimUIController::BackFromRim() {
    if (RimApplier* applier = SceneRims()) applier->ApplySavedRim();
}
