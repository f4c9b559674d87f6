/*
 * Lists the plates the current car may wear as slots and lets the player preview, buy and fit
 * them. A click goes from the slot to OnPlateSelected, which fits the car's own, the empty or an
 * owned plate at once and sends the rest to ShowPreview; from there the purchase runs through
 * OpenBuyConfirmPanel, Buy and TryBuyPlate into EquipPlate. A plate is known by its index in
 * allPlatesData, which the slots, the owned list and the cars' entries share, so that order ties
 * them together. The red plate controls at the end share one preference key with the fitting code.
 */
#include "game/garage/plates/CarPlatesSystem.h"

#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/wallet/Wallet.h"
#include "game/garage/plates/PlateShower.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/EconomyEventReporter.h"

namespace {

void Save() {
    // Without an existing data handler nothing is written, and the change stays in memory.
    if (DataHandler* store = DataHandler::TryGetExisting()) store->SaveData(true);
}

/// Fitting a plate also sets the red plate style: on for a car's own plate, off for any other.
void SetRedPlate(bool on) {
    Preferences::SetInt(RedlateEvents::kPlateKey, on ? 1 : 0);
    RedlateEvents::OnPlateStateChanged.Raise(on);
}

}  // namespace

void PlateSlot::Setup(const NumberPlatesSO& so, int plateIndex, CarPlatesSystem& panel) {
    plate = &so;
    index = plateIndex;
    system = &panel;
    if (auto* button = Get<Button>()) button->onClick.Add(*this, &PlateSlot::OnClick);
    if (plateBackground) plateBackground->sprite = Sprite(PlateShower::PlatePicture(so), so.name);
    RefreshState();
}

void PlateSlot::OnClick() {
    if (system && plate) system->OnPlateSelected(index, *plate);
}

void PlateSlot::RefreshState() {
    // Everything is hidden first, so each early return below leaves a finished state; an empty
    // plate, for one, shows no marks.
    for (Object* part : {priceObject.Get(), goldIcon.Get(), coinIcon.Get(), tick.Get(), lockedOverlay.Get()})
        SetActive(part, false);
    if (!plate || !system || plate->isEmptyPlate || !plate->Plates) return;
    const PlatesClass& row = *plate->Plates;
    if (system->IsOwnedHere(index, *plate)) {
        const CarPlateData& entry = SavedData::PlayerData().carsPlates.GetCar(system->CurrentCar());
        // An owned plate shows no price, and the tick only if this car wears it.
        SetActive(tick, !entry.isEmptyPlate && entry.currentPlate == index);
        return;
    }
    if (row.locked || row.notAvailable || row.isRamadanExclusive) return SetActive(lockedOverlay, true);
    SetActive(priceObject, true);
    if (priceText) priceText->SetText(Format::Grouped(row.price));
    SetActive(row.isGold ? goldIcon : coinIcon, true);
}

void PlateSlot::SetSelected(bool selected) {
    SetActive(outline, selected);
    // Deselecting takes the tick away too, and selecting does not bring it back; RefreshState or
    // SetOwned does that.
    if (!selected) SetActive(tick, false);
}

void PlateSlot::SetOwned(bool owned) {
    if (!owned) return;
    SetActive(priceObject, false);
    SetActive(lockedOverlay, false);
    SetActive(tick, true);
}

void PlatePreview::Show(const NumberPlatesSO* so) {
    if (so && plateBackground) plateBackground->sprite = Sprite(PlateShower::PlatePicture(*so), so->name);
}

int CarPlatesSystem::CurrentCar() const {
    return SavedData::Record().CurrentCar;
}

bool CarPlatesSystem::IsOwnedHere(int index, const NumberPlatesSO& so) const {
    return OwnsPlate(SavedData::PlayerData().plates, index, so, CurrentCar());
}

PlateSlot* CarPlatesSystem::SlotOf(int index) const {
    const auto found = indexToSlot.find(index);
    return found == indexToSlot.end() ? nullptr : found->second.Get();
}

void CarPlatesSystem::OnEnable() {
    SetActive(buyConfirmPanel, false);
    if (!SavedData::TryGetPlayerData()) return;
    SpawnPlates();
    RefreshForCurrentCar();
}

void CarPlatesSystem::OnDisable() {
    SetActive(buyConfirmPanel, false);
    // However the player leaves, the car shows its fitted plate again.
    if (SavedData::TryGetPlayerData()) RefreshForCurrentCar();
}

void CarPlatesSystem::SpawnPlates() {
    // The old slots leave the container and both collections together, so a second opening does
    // not list plates twice.
    if (plateContainer) plateContainer->DestroyChildren();
    spawnedSlots.clear();
    indexToSlot.clear();
    if (!allPlatesData || !plateContainer || !slotTemplate) return;
    const int car = CurrentCar();
    const auto& plates = allPlatesData->plates;
    const bool hasOwn = std::ranges::any_of(plates, [car](const auto& plate) { return plate->IsFor(car); });
    for (int i = 0; i < allPlatesData->Count(); ++i) {
        const NumberPlatesSO& plate = *plates[i];
        // A car with plates of its own is offered those and the empty one; any other car gets the
        // empty one and the plates not tied to a car.
        const bool listed = plate.isEmptyPlate || (hasOwn ? plate.IsFor(car) : !plate.isCarSpecific);
        if (!listed) continue;
        Object& copy = scene::Instantiate(slotTemplate, *plateContainer);
        copy.name = "Plate " + std::to_string(i);
        PlateSlot* slot = copy.Get<PlateSlot>();
        if (!slot) continue;
        slot->Setup(plate, i, *this);
        spawnedSlots.push_back(slot);
        // The key is the catalogue position, not the place on screen: if entries 0, 4 and 5 are
        // listed, the keys are 0, 4 and 5.
        indexToSlot[i] = slot;
    }
}

void CarPlatesSystem::DeselectAll() {
    for (const Ref<PlateSlot>& slot : spawnedSlots) {
        if (slot) slot->SetSelected(false);
    }
}

void CarPlatesSystem::RefreshForCurrentCar() {
    // Deselecting has to come before the refresh, because it clears the ticks that RefreshState
    // sets.
    DeselectAll();
    for (const Ref<PlateSlot>& slot : spawnedSlots) {
        if (slot) slot->RefreshState();
    }
    const CarPlateData& entry = SavedData::PlayerData().carsPlates.GetCar(CurrentCar());
    if (!entry.isEmptyPlate && entry.currentPlate >= 0) {
        PlateSlot* slot = SlotOf(entry.currentPlate);
        if (!slot) return SelectEmptyPlateSlot();
        slot->SetSelected(true);
        slot->SetOwned(true);
        SetActive(previewHolder, true);
        if (previewPanel) previewPanel->Show(slot->plate);
        RefreshPreviewButtons(entry.currentPlate, *slot->plate);
        EventHandler::OnPlatePreview.Raise(slot->plate);
        return;
    }
    SelectEmptyPlateSlot();
    SetActive(previewHolder, false);
    // An empty plate makes RefreshPreviewButtons stop once it has hidden the buttons, so the -1 is
    // not looked up.
    RefreshPreviewButtons(-1, NumberPlatesSO{.isEmptyPlate = true});
    EventHandler::OnPlatePreview.Raise(nullptr);
}

void CarPlatesSystem::SelectEmptyPlateSlot() {
    if (!allPlatesData) return;
    const auto& plates = allPlatesData->plates;
    const auto empty = std::ranges::find_if(plates, [](const auto& plate) { return plate->isEmptyPlate; });
    if (empty == plates.end()) return Log::Warning("No empty plate found in allPlatesData!");
    const int index = static_cast<int>(empty - plates.begin());
    PlateSlot* slot = SlotOf(index);
    if (!slot) return Log::Warning("Empty plate slot (index {}) is not spawned for this car.", index);
    slot->SetSelected(true);
}

void CarPlatesSystem::OnPlateSelected(int index, const NumberPlatesSO& so) {
    const int car = CurrentCar();
    // Checked before anything is deselected, so a refused click leaves the selection alone.
    if (so.isCarSpecific && !so.IsFor(car)) return;
    DeselectAll();
    if (PlateSlot* slot = SlotOf(index)) {
        slot->SetSelected(true);
        Log::Info("slot {} NumberPlatesSO", so.name);
    }
    // The car's own plate is fitted without asking about ownership; a plate that is neither own,
    // empty nor owned is just previewed, and the record stays as it is.
    if (so.IsFor(car)) return EquipPlate(index, so);
    if (so.isEmptyPlate) return EquipEmptyPlate(index);
    if (IsOwnedHere(index, so)) return EquipPlate(index, so);
    ShowPreview(index, so);
}

void CarPlatesSystem::EquipPlate(int index, const NumberPlatesSO& so) {
    const int car = CurrentCar();
    PlayerData& player = SavedData::PlayerData();
    // One plate, one car.
    for (CarPlateData& other : player.carsPlates.cars) {
        // Fitting plate 7 here while car 2 wears it sets car 2 to -1 and empty. The two fields
        // change together, as RefreshForCurrentCar takes a plate as fitted only when both agree.
        if (other.carId == car || other.currentPlate != index) continue;
        other.currentPlate = -1;
        other.isEmptyPlate = true;
    }
    CarPlateData& entry = player.carsPlates.GetCar(car);
    entry.currentPlate = index;
    entry.isEmptyPlate = false;
    // The record is changed and saved before the events go out, so listeners that read it find the
    // new plate.
    Save();
    SetActive(previewHolder, true);
    if (previewPanel) previewPanel->Show(&so);
    RefreshPreviewButtons(index, so);
    EventHandler::OnPlatePreview.Raise(&so);
    EventHandler::OnPlateEquipped.Raise();
    SetRedPlate(so.IsFor(car));
    RefreshForCurrentCar();
}

void CarPlatesSystem::EquipEmptyPlate(int emptySlotIndex) {
    CarPlateData& entry = SavedData::PlayerData().carsPlates.GetCar(CurrentCar());
    entry.currentPlate = -1;
    entry.isEmptyPlate = true;
    Save();
    SetActive(previewHolder, false);
    const NumberPlatesSO* empty = allPlatesData ? allPlatesData->At(emptySlotIndex) : nullptr;
    RefreshPreviewButtons(emptySlotIndex, empty ? *empty : NumberPlatesSO{.isEmptyPlate = true});
    EventHandler::OnPlatePreview.Raise(empty);
    EventHandler::OnPlateEquipped.Raise();
    SetRedPlate(false);
    // No full refresh is needed: this clears the old outline and tick, and an empty plate has no
    // tick to set.
    DeselectAll();
    SelectEmptyPlateSlot();
}

void CarPlatesSystem::ShowPreview(int index, const NumberPlatesSO& so) {
    // Kept for the confirm panel and Buy, which get no arguments. A plate without a row counts as
    // 0 coins, but RefreshPreviewButtons offers no button for it.
    pendingBuyIndex = index;
    pendingBuyPrice = so.Plates ? so.Plates->price : 0;
    pendingBuyIsGold = so.Plates && so.Plates->isGold;
    SetActive(previewHolder, true);
    if (previewPanel) previewPanel->Show(&so);
    RefreshPreviewButtons(index, so);
    EventHandler::OnPlatePreview.Raise(&so);
}

void CarPlatesSystem::RefreshPreviewButtons(int index, const NumberPlatesSO& so) {
    if (buyButton) buyButton->GetObject().SetActive(false);
    for (Object* part :
         {buyFromStoreButton.Get(), LockedDefault_Info.Get(), Ramadan_Info.Get(), NotAvailable_info.Get()})
        SetActive(part, false);
    if (so.isEmptyPlate || !so.Plates || IsOwnedHere(index, so)) return;
    const PlatesClass& row = *so.Plates;
    // The first reason that applies wins, so a plate both unavailable and locked shows the
    // unavailable notice. A store plate can have both buttons, if currency unlocks it too.
    if (row.notAvailable) return SetActive(NotAvailable_info, true);
    if (row.isRamadanExclusive) return SetActive(Ramadan_Info, true);
    if (row.locked) return SetActive(LockedDefault_Info, true);
    if (row.buyFromStore) {
        SetActive(buyFromStoreButton, true);
        if (!row.canUnlockWithCurrency) return;
    }
    if (!buyButton) return;
    const PlayerData& player = SavedData::PlayerData();
    buyButton->GetObject().SetActive(true);
    // Exactly enough will do: 500 coins against a price of 500 enables the button, 499 leaves it
    // visible but dead.
    buyButton->interactable = (row.isGold ? player.gold : player.coins) >= row.price;
}

void CarPlatesSystem::OpenBuyConfirmPanel() {
    SetActive(buyConfirmPanel, true);
    SetActive(buyConfirmGoldText, pendingBuyIsGold);
    SetActive(buyConfirmCoinsText, !pendingBuyIsGold);
    if (Object* shown = pendingBuyIsGold ? buyConfirmGoldText.Get() : buyConfirmCoinsText.Get()) {
        if (auto* label = shown->GetInChildren<Label>()) label->SetText(std::to_string(pendingBuyPrice));
    }
}

void CarPlatesSystem::Buy() {
    SetActive(buyConfirmPanel, false);
    TryBuyPlate(pendingBuyIndex, pendingBuyPrice, pendingBuyIsGold);
}

void CarPlatesSystem::CloseBuyConfirmPanel() {
    SetActive(buyConfirmPanel, false);
}

void CarPlatesSystem::TryBuyPlate(int index, int price, bool isGold) {
    const NumberPlatesSO* plate = allPlatesData ? allPlatesData->At(index) : nullptr;
    if (!plate) return;
    PlayerData& player = SavedData::PlayerData();
    // An owned plate skips the charge and is just fitted.
    if (!IsOwnedHere(index, *plate)) {
        const Wallet::Stat currency = isGold ? Wallet::Stat::Gold : Wallet::Stat::Coins;
        // A refused charge ends here, with nothing added or fitted.
        if (!Wallet::Apply({Wallet::Charge(currency, price)}, {.announces = false})) return;
        // The plate joins the record between the charge and its report and gold count, which follow here.
        player.plates.push_back(index);
        EconomyEventReporter::ItemPurchased("plate", index, price, isGold ? "gold" : "coins");
        if (isGold) Wallet::CountGoldSpent(price);
    }
    // EquipPlate's Save also writes the plate added above.
    EquipPlate(index, *plate);
}

void RedPlateUIController::OnStart() {
    if (noneButton) noneButton->onClick.Add(*this, [this] { ChangePlate(false); });
    if (activeButton) activeButton->onClick.Add(*this, [this] { ChangePlate(true); });
    LoadState();
}

void RedPlateUIController::LoadState() {
    // With nothing stored yet, the red plate counts as on.
    const bool on = Preferences::GetInt(RedlateEvents::kPlateKey, 1) == 1;
    ShowOutlines(on);
    // Raised on loading too, so listeners start from the stored state.
    RedlateEvents::OnPlateStateChanged.Raise(on);
}

void RedPlateUIController::ShowOutlines(bool isActive) {
    SetActive(noneOutline, !isActive);
    SetActive(activeOutline, isActive);
    SetActive(sidePlateView, isActive);
}

void RedPlateUIController::ChangePlate(bool isActive) {
    ShowOutlines(isActive);
    // Stored before the event goes out, so a listener that reads the key finds the new choice.
    Preferences::SetInt(RedlateEvents::kPlateKey, isActive ? 1 : 0);
    Preferences::Save();
    RedlateEvents::OnPlateStateChanged.Raise(isActive);
}
