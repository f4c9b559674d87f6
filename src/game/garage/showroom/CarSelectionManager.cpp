/*
 * Keeps one browsing index into the catalogue, separate from the equipped car in the save, and
 * turns taps, arrows and purchases into changes of either. A browsing step moves the index,
 * respawns the model under the preview root and then raises OnSelectionChanged, from which the
 * screens redraw. Equipping writes CurrentCar; buying charges the wallet, adds the index to
 * unlockedCars, commits, and ends by equipping the car. Ownership is looked up in unlockedCars on
 * each query, whereas the `unlocked` flag on a catalogue entry is a copy raised from the save or
 * by a crate.
 */
#include "game/garage/showroom/CarSelectionManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EconomyEventReporter.h"
#include "game/services/analytics/GameTelemetryTracker.h"

namespace {

// Records the browsed car in the shared store, where code outside this component can read it.
// Without an existing DataHandler nothing is recorded.
void SetGarageSelection(int carIndex) {
    if (const auto store = DataHandler::TryGetExisting()) store->garageSelectedCarIndex = carIndex;
}

}  // namespace

int CarSelectionManager::Count() const {
    return database ? static_cast<int>(database->cars.size()) : 0;
}

const CarDefinition* CarSelectionManager::CurrentCar() const {
    // Index() clamps, so the access is in range once the catalogue has a car: a stored index of 12
    // with 10 cars reads cars[9].
    return Count() > 0 ? &database->cars[Index()] : nullptr;
}

bool CarSelectionManager::IsOwned(int i) const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    // With no progress record loaded, no car counts as owned.
    return progress && std::ranges::find(progress->unlockedCars, i) != progress->unlockedCars.end();
}

int CarSelectionManager::GetBuyPrice(int i) const {
    const CarDefinition* car = GetCar(i);
    if (!car) return 0;
    // A car has one price, and the flag picks its currency. The 0 returned above for an unknown
    // index therefore does not mean a free car.
    return car->unlockedByCoins ? car->coins : car->gold;
}

int CarSelectionManager::GetCoins() const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    return progress ? progress->coins : 0;
}

int CarSelectionManager::GetGold() const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    return progress ? progress->gold : 0;
}

int CarSelectionManager::GetEquippedIndex() const {
    const auto store = DataHandler::TryGetExisting();
    // Without a store the answer is 0, which callers cannot tell from car 0 being equipped.
    return store ? store->inGameData->CurrentCar : 0;
}

std::string CarSelectionManager::GetEquippedCarName() const {
    const CarDefinition* car = GetCar(GetEquippedIndex());
    return car ? car->displayName : std::string();
}

const CarDefinition* CarSelectionManager::GetCar(int i) const {
    return database ? database->Find(i) : nullptr;
}

void CarSelectionManager::OnSelectionPanelShown() {
    SetGarageSelection(Index());
    EnsurePreview();
    OnSelectionChanged.Raise();
}

void CarSelectionManager::OnCustomizationPanelShown() {
    OnSelectionPanelShown();
}

void CarSelectionManager::OnGaragePanelShown() {
    // Opening the garage drops the browsing position and goes back to the equipped car.
    index = GetEquippedIndex();
    SetGarageSelection(index);
    SpawnPreview();
}

void CarSelectionManager::OnSelectionPanelHidden() {
    // With the keep flag set the model outlives the panel, and EnsurePreview on the next panel
    // finds it and returns early.
    if (!keepPreviewAliveAcrossPanels && currentInstance) currentInstance->Destroy();
}

void CarSelectionManager::CustomizationPanelHidden() {
    OnSelectionPanelHidden();
}

void CarSelectionManager::NextCar() {
    // Wraps at the end: with 5 cars, index 4 goes to 5 % 5 = 0.
    if (Count() > 0) Browse((Index() + 1) % Count(), "next");
}

void CarSelectionManager::PreviousCar() {
    // Count() is added before the modulus because % in C++ keeps the sign of its left operand.
    // With 5 cars, index 0 goes to (0 - 1 + 5) % 5 = 4.
    if (Count() > 0) Browse((Index() - 1 + Count()) % Count(), "previous");
}

void CarSelectionManager::OnCarTapped(int newIndex) {
    if (Count() > 0) Browse(Clamp(newIndex), "tap");
}

void CarSelectionManager::NextOwnedCar() {
    MoveToOwned(+1);
}

void CarSelectionManager::PreviousOwnedCar() {
    MoveToOwned(-1);
}

// Tries one position per car, beginning a step away from the start, so with a step of 1 or -1 the
// start itself is tested last and is returned when it is the sole owned car. The double modulus
// keeps positions in range: with 4 cars, start 0 and step -1 give (-1 + 4) % 4 = 3. Returns -1
// when no car is owned or the catalogue is empty.
int CarSelectionManager::FindNextOwnedIndex(int startIndex, int step) const {
    const int count = Count();
    int position = startIndex;
    for (int i = 0; i < count; ++i) {
        position = ((position + step) % count + count) % count;
        if (IsOwned(position)) return position;
    }
    return -1;
}

// Equips the car on the stand if it is owned, and reports it. CurrentCar changes before the event
// is raised, since listeners read it back through GetEquippedIndex. This method starts no commit
// itself.
void CarSelectionManager::SelectCurrentCar() {
    const int chosen = Index();
    if (!IsOwned(chosen)) return Log::Info("Locked. Buy first.");
    const auto store = DataHandler::TryGetExisting();
    if (!store) return;
    store->inGameData->CurrentCar = chosen;
    const std::string name = CurrentCar()->displayName;
    if (const auto analytics = AnalyticsManager::TryGetExisting()) analytics->TrackCarSelected(chosen, name);
    GameTelemetryTracker::Instance()->TrackCarSelected(chosen, name, "garage");
    OnEquippedCarChanged.Raise();
}

// TryToBuy does the charging and recording; the rest runs after a success, which also guarantees
// that CurrentCar() is not null here.
void CarSelectionManager::BuyCurrentCar() {
    if (CurrentCarIsOwned() || !TryToBuy()) return;
    const CarDefinition& car = *CurrentCar();
    const char* method = car.unlockedByCoins ? "coins" : "gold";
    const int price = GetCurrentBuyPrice();
    if (const auto analytics = AnalyticsManager::TryGetExisting())
        analytics->TrackCarUnlocked(Index(), car.displayName, method, price);
    GameTelemetryTracker::Instance()->TrackCarPurchased(Index(), car.displayName, method, price, "garage");
    // The charge was applied with announcements off, so the new balance is announced here, when
    // the car is already in the record and listeners see both changes together.
    OnCoinsChanged.Raise();
    OnSelectionChanged.Raise();
    OnEquippedCarChanged.Raise();
    SpawnPreview();
    // Comes after the purchase because SelectCurrentCar refuses a car that is not in unlockedCars.
    SelectCurrentCar();
}

// Each refusal returns before unlockedCars is touched, so false means that no car was added. True
// means the car is in the record in memory, even if the commit failed.
bool CarSelectionManager::TryToBuy() {
    ::PlayerData* progress = SavedData::TryGetPlayerData();
    const CarDefinition* car = CurrentCar();
    if (!progress || !car) return false;
    const int chosen = Index();
    if (IsOwned(chosen)) {
        Log::Warning("Car already owned.");
        return false;
    }
    const int price = GetBuyPrice(chosen);
    const Wallet::Stat currency = car->unlockedByCoins ? Wallet::Stat::Coins : Wallet::Stat::Gold;
    if (!Wallet::Apply({Wallet::Charge(currency, price)}, {.announces = false})) return false;
    // The car joins the record between the charge and its report, gold count and commit, which follow here: the gold
    // spent is counted before the commit, so that the upload it starts carries it.
    progress->unlockedCars.push_back(chosen);
    EconomyEventReporter::ItemPurchased("car", chosen, price, car->unlockedByCoins ? "coins" : "gold");
    if (!car->unlockedByCoins) Wallet::CountGoldSpent(price);
    PersistCarPurchase();
    return true;
}

// A failed commit is logged and swallowed: the charge and the car are already in memory, so the
// purchase still counts as made and the caller goes on.
void CarSelectionManager::PersistCarPurchase() {
    try {
        if (const auto store = DataHandler::TryGetExisting()) store->CommitProgressMutation("car-purchase", true);
    } catch (const std::exception& error) {
        Log::Warning("[CarSelectionManager] Persist after car purchase failed (periodic loop will retry): {}",
                     error.what());
    }
}

void CarSelectionManager::UnlockCarFromCrate(int carindex) {
    CarDefinition* car = database ? database->Find(carindex) : nullptr;
    ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!car || !progress) return Log::Warning("[CarSelectionManager] No car {} to unlock from a crate.", carindex);
    // The list must not gain a second entry for a car it already holds, for instance through a
    // rental. MakePermanent below is called in both cases.
    if (!IsOwned(carindex)) progress->unlockedCars.push_back(carindex);
    CarRentalManager::MakePermanent(carindex);
    car->unlocked = true;
    GameTelemetryTracker::Instance()->TrackCarUnlocked(carindex, car->displayName, "crate", 0);
}

// Puts the lowest-numbered car that is rentable and not owned on the stand. On false the selection
// has not moved. The car is only shown, and renting it is a separate step.
bool CarSelectionManager::SelectFirstRentableCarForRent() {
    const auto rentals = CarRentalManager::TryGetExisting();
    if (!rentals || Count() == 0 || !rentals->CanRentToday()) return false;
    for (int car = 0; car < Count(); ++car) {
        if (!rentals->IsCarRentable(car) || IsOwned(car)) continue;
        index = car;
        SetGarageSelection(car);
        SpawnPreview();
        OnSelectionChanged.Raise();
        TrackCurrentCarPreview("daily_rent_popup");
        return true;
    }
    return false;
}

void CarSelectionManager::RefreshOwnershipFromSaveData(bool respawnPreview) {
    // Flags and rentals are brought up to date before the events below, because listeners redraw
    // from them.
    SyncUnlockedFlagsFromSave();
    ExpireRentals();
    if (respawnPreview) {
        // EnsurePreview is called for its fallback, which may move the index to an owned car when
        // no model stands. SpawnPreview then replaces the model in either case.
        EnsurePreview();
        SpawnPreview();
    }
    OnSelectionChanged.Raise();
    OnEquippedCarChanged.Raise();
}

void CarSelectionManager::SetCoins(int v) {
    Preferences::SetInt(coinsKey, v);
    Preferences::Save();
    OnCoinsChanged.Raise();
}

void CarSelectionManager::SpawnPreview() {
    if (!previewRoot) return Log::Warning("PreviewRoot is not assigned.");
    if (clearChildrenBeforeSpawn) {
        // Counts down so that removing a child cannot shift the ones still to be visited.
        for (int child = previewRoot->ChildCount(); child-- > 0;) previewRoot->Child(child)->Destroy();
    }
    // With the clearing above switched off, this is what removes the previous model.
    if (currentInstance) currentInstance->Destroy();
    const CarDefinition* car = CurrentCar();
    // A car without a prefab leaves the stand empty, as the old model is already gone.
    if (!car || !car->modelPrefab) return;
    currentInstance = scene::Instantiate(car->modelPrefab, *previewRoot, {{0, car->yOffSet, 0}});
}

// The fallback applies only while nothing stands, so a locked car being browsed is not swapped for
// an owned one when a panel opens.
void CarSelectionManager::EnsurePreview() {
    if (currentInstance) return;
    SelectFallbackIfInvalid();
    SpawnPreview();
}

void CarSelectionManager::OnCreate() {
    SyncUnlockedFlagsFromSave();
    ExpireRentals();
}

void CarSelectionManager::OnEnable() {
    EventHandler::OnShowroomCarOffered.Add(*this, &CarSelectionManager::OnCarTapped);
    // The lambda discards the bool result.
    EventHandler::OnShowroomRentalOffered.Add(*this, [this] { SelectFirstRentableCarForRent(); });
    EventHandler::OnCarWonFromCrate.Add(*this, &CarSelectionManager::UnlockCarFromCrate);
}

void CarSelectionManager::OnDisable() {
    EventHandler::OnShowroomCarOffered.Remove(*this);
    EventHandler::OnShowroomRentalOffered.Remove(*this);
    EventHandler::OnCarWonFromCrate.Remove(*this);
}

// The upper bound is held at 0 or more because std::clamp requires low <= high. An empty catalogue
// thus gives 0, which names no car, so callers test Count() or CurrentCar() first.
int CarSelectionManager::Clamp(int i) const {
    return std::clamp(i, 0, std::max(Count() - 1, 0));
}

// Expects an index already in range. An owned car is equipped as soon as it is reached, while one
// not owned is only shown. The index is set first because the later steps read it through Index().
void CarSelectionManager::Browse(int newIndex, const char* source) {
    index = newIndex;
    SpawnPreview();
    OnSelectionChanged.Raise();
    TrackCurrentCarPreview(source);
    if (CurrentCarIsOwned()) SelectCurrentCar();
}

// Moves the stand without equipping; the screen calls SelectCurrentCar afterwards. With no owned
// car nothing changes.
void CarSelectionManager::MoveToOwned(int step) {
    const int found = Count() > 0 ? FindNextOwnedIndex(Index(), step) : -1;
    if (found < 0) return;
    index = found;
    SetGarageSelection(Index());
    SpawnPreview();
    OnSelectionChanged.Raise();
}

void CarSelectionManager::SyncUnlockedFlagsFromSave() {
    Log::Info("[CarSelectionManager] ===== Syncing Unlocked Flags From Save =====");
    if (!database) return Log::Warning("[CarSelectionManager] Database or cars list is null. Cannot sync.");
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!progress) return Log::Warning("[CarSelectionManager] DataHandler is not available. Cannot sync.");
    std::vector<std::string> owned;
    for (int car : progress->unlockedCars) owned.push_back(std::to_string(car));
    Log::Info("[CarSelectionManager] Found {} unlocked cars in save data: [{}]", owned.size(), Text::Join(owned, ", "));
    int synced = 0;
    for (int i = 0; i < Count(); ++i) {
        CarDefinition& car = database->cars[i];
        // Flags are only raised here, never cleared, and only changes are counted: if the save
        // lists cars 0 and 3 and car 0 is already flagged, `synced` ends at 1.
        if (!IsOwned(i) || car.unlocked) continue;
        car.unlocked = true;
        Log::Info("[CarSelectionManager] ✓ Synced car {} ({}) - set Unlocked=true", i, car.displayName);
        ++synced;
    }
    Log::Info("[CarSelectionManager] ✓ Synced {} car(s) from save data.", synced);
}

// Keeps an owned selection, otherwise takes the lowest owned index that lies inside the catalogue.
// For unlockedCars {7, 2, 5} and 6 cars, 7 is skipped and 2 wins. With nothing owned it falls back
// to car 0.
void CarSelectionManager::SelectFallbackIfInvalid() {
    if (Count() == 0 || IsOwned(Index())) return;
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    int lowest = -1;
    if (progress) {
        for (int car : progress->unlockedCars) {
            if (car >= 0 && car < Count() && (lowest < 0 || car < lowest)) lowest = car;
        }
    }
    index = std::max(lowest, 0);
}

void CarSelectionManager::TrackCurrentCarPreview(const char* source) const {
    if (const CarDefinition* car = CurrentCar())
        GameTelemetryTracker::Instance()->TrackCarPreviewed(Index(), car->displayName, CurrentCarIsOwned(), source);
}

void CarSelectionManager::ExpireRentals() {
    if (const auto rentals = CarRentalManager::TryGetExisting()) rentals->ExpireExpiredRentals();
}
