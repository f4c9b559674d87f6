/*
 * Holds one catalogue car as plain data: its identity, the figures to show, the terms on which it
 * is obtained, and its model and picture. The fields are public with usable defaults, and the
 * getters return them unchanged. Nothing here checks a value or relates one field to another, so
 * that is up to the code that fills or reads an entry.
 */
#pragma once

#include <string>

#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

// The values count up from 0 in this order, D being 0 and S being 4. An insertion in the middle
// renumbers all that follow, which matters wherever the number itself is kept or compared. The
// same goes for the tiers below.
enum class CarClass { D, C, B, A, S };
enum class PerformanceTier { Low, Medium, High, VeryHigh, Extreme };

/// One car of the catalogue.
struct CarDefinition {
    // A placeholder: entries that are given no id all share it.
    std::string carId = "unique_id";
    std::string displayName = "Car Name";
    CarClass carClass = CarClass::D;
    PerformanceTier performanceTier = PerformanceTier::Medium;
    float topSpeedKph = 180.f;
    // The one figure of this group where less is better.
    float acceleration = 6.f;  ///< s from rest to 100 km/h
    float handling = 6.f;      ///< 0 to 10
    float launch = 100.f;      ///< 0 to 100
    float nitro = 50.f;        ///< 0 to 100
    bool ownedByDefault = false;
    // Read this before a price. `coins` and `gold` both hold a number at all times, and the one
    // that does not apply is 25000 by default, not 0.
    bool unlockedByCoins = false;  ///< priced in coins; otherwise in gold
    bool unlockedByCrate = false;
    bool notAvailable = false;
    bool comingSoon = false;
    int coins = 25000;
    int gold = 25000;
    int xpLevel = 0;  ///< the player's level from which it is on sale
    Template modelPrefab;
    Sprite thumbnail;
    // State of the running game inside the catalogue entry, so whoever holds the same entry sees
    // the change.
    bool unlocked = false;  ///< may be obtained now; never saved
    float yOffSet = 0.f;    ///< m above the showroom's stand

    // The getters of strings, model and picture return references into this entry. They dangle
    // once the entry is destroyed or the vector that holds it reallocates.
    const std::string& CarId() const { return carId; }
    const std::string& DisplayName() const { return displayName; }
    CarClass Class() const { return carClass; }
    PerformanceTier Performance() const { return performanceTier; }
    float TopSpeedKph() const { return topSpeedKph; }
    float Acceleration() const { return acceleration; }
    float Handling() const { return handling; }
    float Launch() const { return launch; }
    float Nitro() const { return nitro; }
    bool OwnedByDefault() const { return ownedByDefault; }
    bool UnlockedByCoins() const { return unlockedByCoins; }
    bool UnlockedByCrate() const { return unlockedByCrate; }
    bool NotAvailable() const { return notAvailable; }
    bool ComingSoon() const { return comingSoon; }
    int Coins() const { return coins; }
    int Gold() const { return gold; }
    int XpLevel() const { return xpLevel; }
    const Template& ModelPrefab() const { return modelPrefab; }
    const Sprite& Thumbnail() const { return thumbnail; }
    bool Unlocked() const { return unlocked; }
    void SetUnlocked(bool on) { unlocked = on; }
};
