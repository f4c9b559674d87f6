#pragma once

class CarSelectionManager;
class Object;

/// What the garage's screens ask of the hub that opens them, which the shell keeps (`GarageManager`): another panel,
/// the store on one of its tabs, the car statistics, and whether the main menu shows alone. A garage scene has one.
class GarageHub {
public:
    /// The live hub, or null.
    static GarageHub* Current();

    /// Each shows the store on its tab; the first on the gold tab.
    virtual void ShowStore() = 0;
    virtual void ShowStoreGold() = 0;
    virtual void ShowStoreCoin() = 0;
    virtual void ShowStoreKeyCrates() = 0;
    virtual void ShowStoreBundles() = 0;
    virtual void ShowStoreCars() = 0;
    virtual void ShowCarSelection() = 0;
    /// The showroom's controller, told whenever a panel shows or hides; null without one.
    virtual CarSelectionManager* Showroom() const = 0;

    virtual void SpawnCarStatsPanel() = 0;
    virtual void DespawnCarStatsPanel() = 0;

    /// Whether the main menu shows with nothing else open.
    virtual bool IsGarageMainMenuCleanForPopup(const Object* popupRoot = nullptr) const = 0;

protected:
    ~GarageHub() = default;
    /// Makes `hub` the live one; false, changing nothing, while another is.
    static bool Claim(GarageHub& hub);
};
