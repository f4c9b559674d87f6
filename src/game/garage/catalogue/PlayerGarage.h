#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/RunLocal.h"
#include "engine/scene/Component.h"

struct CarDefinition;
struct GarageDatabase;

/// Keeps owned cars by their text id in the device's preferences, apart from the progress record.
class PlayerGarage : public Component {
public:
    static inline RunLocal<int> selectedIndex;

    std::shared_ptr<GarageDatabase> database;
    std::string saveKey = "player_garage_v1";
    std::set<std::string> ownedIds;

    void Load();
    void Save() const;
    bool Owns(const CarDefinition* car) const;

    /// Always charges the price in coins. True when the car is owned afterwards.
    bool TryBuy(const CarDefinition* car, const std::function<int()>& getCurrency,
                const std::function<void(int)>& setCurrency);
    void SelectIndex(int idx);

private:
    void OnCreate() override;
};
