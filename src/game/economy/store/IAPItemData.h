#pragma once

#include <string>
#include <vector>

class JsonNode;

namespace SKV::IAP {

/// One offer of the store. `displayName`, `description` and `specialBadge` are string-table keys.
struct IAPItemData {
    std::string itemId;  ///< keys the ad counts of a free item; without one a free item has no limit
    std::string displayName;
    std::string description;
    bool isFreeItem = false;
    bool purchasableWithGold = false;
    int goldCost = 0;
    bool purchasableWithKey = false;
    int keyCost = 0;
    int goldAmount = 0;
    int coinsAmount = 0;
    int keysAmount = 0;
    int xpAmount = 0;
    bool isCrate = false;
    bool TenCrate = false;
    bool isCar = false;
    int carID = 0;
    bool isPlate = false;
    int plateID = 0;
    int discountPercentage = 0;
    std::string originalPrice;
    int bonusPercentage = 0;
    bool isLimitedTime = false;
    float timeRemainingHours = 0.f;
    std::string specialBadge;
    int dailyAdLimit = 10;  ///< for the button of a free item

    bool IsGoldPriced() const { return purchasableWithGold && goldCost > 0; }
    bool IsKeyPriced() const { return purchasableWithKey && keyCost > 0; }

    static IAPItemData FromJson(const JsonNode& item);
};

/// The store's offers, by tab.
struct StoreCatalogue {
    std::vector<IAPItemData> gold;
    std::vector<IAPItemData> coin;
    std::vector<IAPItemData> crates;
    std::vector<IAPItemData> bundles;

    /// Reads data/economy/store.json.
    static StoreCatalogue FromJson(const JsonNode& table);
};

}  // namespace SKV::IAP
