#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

struct CarDefinition;
struct GarageDatabase;

/// The showroom: browses the catalogue, shows the car on the stand, equips owned cars and buys the others. Owned
/// cars are the indexes in the progress record's `unlockedCars`; the equipped one is its `CurrentCar`.
class CarSelectionManager : public Component {
public:
    std::shared_ptr<GarageDatabase> database;
    Ref<Object> previewRoot;
    bool clearChildrenBeforeSpawn = true;
    bool keepPreviewAliveAcrossPanels = true;
    std::string coinsKey = "coins";

    Event<> OnSelectionChanged;
    Event<> OnCoinsChanged;
    Event<> OnEquippedCarChanged;

    int index = 0;
    Ref<Object> currentInstance;

    int Count() const;
    int Index() const { return Clamp(index); }
    const CarDefinition* CurrentCar() const;
    bool IsOwned(int i) const;
    bool IsCarOwned(int i) const { return IsOwned(i); }
    bool CurrentCarIsOwned() const { return IsOwned(Index()); }
    int GetBuyPrice(int i) const;
    int GetCurrentBuyPrice() const { return GetBuyPrice(Index()); }
    int GetCoins() const;
    int GetGold() const;
    int GetEquippedIndex() const;
    /// Empty when the equipped index names no car.
    std::string GetEquippedCarName() const;
    /// Null for an index outside the catalogue.
    const CarDefinition* GetCar(int i) const;

    void OnSelectionPanelShown();
    void OnCustomizationPanelShown();
    void OnGaragePanelShown();
    void OnSelectionPanelHidden();
    void CustomizationPanelHidden();

    void NextCar();
    void PreviousCar();
    void OnCarTapped(int newIndex);
    void NextOwnedCar();
    void PreviousOwnedCar();
    int FindNextOwnedIndex(int startIndex, int step) const;

    void SelectCurrentCar();
    void BuyCurrentCar();
    bool TryToBuy();
    void PersistCarPurchase();
    /// For loot crates, which save afterwards. An index outside the catalogue unlocks nothing.
    void UnlockCarFromCrate(int carindex);
    bool SelectFirstRentableCarForRent();
    void RefreshOwnershipFromSaveData(bool respawnPreview);

    void SetCoins(int v);
    void NotifyWalletChanged() { OnCoinsChanged.Raise(); }
    void RaiseCoinsChanged() { OnCoinsChanged.Raise(); }
    void RaiseSelectionChanged() { OnSelectionChanged.Raise(); }

    void SpawnPreview();
    void EnsurePreview();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    int Clamp(int i) const;
    void Browse(int newIndex, const char* source);
    void MoveToOwned(int step);
    void SyncUnlockedFlagsFromSave();
    void SelectFallbackIfInvalid();
    void TrackCurrentCarPreview(const char* source) const;
    static void ExpireRentals();
};
