/*
 * Turns the store's JSON table into offers, one list per tab, with a default for each field an
 * entry leaves out. StoreCatalogue::FromJson hands each tab to ReadTab, which builds its offers
 * one by one through IAPItemData::FromJson.
 */
#include "game/economy/store/IAPItemData.h"

#include "engine/core/JsonNode.h"

namespace SKV::IAP {
namespace {

// Keeps the order of the JSON list and drops nothing, duplicates included.
std::vector<IAPItemData> ReadTab(const JsonNode& list) {
    std::vector<IAPItemData> items;
    for (const JsonNode& item : list.Items()) items.push_back(IAPItemData::FromJson(item));
    return items;
}

}  // namespace

// The presence of a key, not its value, sets the purchasable, car, plate and limited-time flags,
// so a `carID` of 0 still makes a car. A `goldCost` of 0 sets `purchasableWithGold`, yet
// IsGoldPriced stays false because it also wants a cost above 0. The initializers must follow the
// struct's declaration order to compile.
IAPItemData IAPItemData::FromJson(const JsonNode& item) {
    return {.itemId = item["itemId"].String(""),
            .displayName = item["displayName"].String(""),
            .description = item["description"].String(""),
            .isFreeItem = item["isFreeItem"].Bool(false),
            .purchasableWithGold = item.Has("goldCost"),
            .goldCost = item["goldCost"].Int(0),
            .purchasableWithKey = item.Has("keyCost"),
            .keyCost = item["keyCost"].Int(0),
            .goldAmount = item["goldAmount"].Int(0),
            .coinsAmount = item["coinsAmount"].Int(0),
            .keysAmount = item["keysAmount"].Int(0),
            .xpAmount = item["xpAmount"].Int(0),
            .isCrate = item["isCrate"].Bool(false),
            .TenCrate = item["TenCrate"].Bool(false),
            .isCar = item.Has("carID"),
            .carID = item["carID"].Int(0),
            .isPlate = item.Has("plateID"),
            .plateID = item["plateID"].Int(0),
            .discountPercentage = item["discountPercentage"].Int(0),
            .originalPrice = item["originalPrice"].String(""),
            .bonusPercentage = item["bonusPercentage"].Int(0),
            .isLimitedTime = item.Has("timeRemainingHours"),
            .timeRemainingHours = item["timeRemainingHours"].Float(0.f),
            .specialBadge = item["specialBadge"].String(""),
            .dailyAdLimit = item["dailyAdLimit"].Int(10)};
}

StoreCatalogue StoreCatalogue::FromJson(const JsonNode& table) {
    return {.gold = ReadTab(table["gold"]),
            .coin = ReadTab(table["coin"]),
            .crates = ReadTab(table["crates"]),
            .bundles = ReadTab(table["bundles"])};
}

}  // namespace SKV::IAP
