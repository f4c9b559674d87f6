#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/economy/crates/ContainerConfig.h"

class CrateRewardPopup;

/// Opens crates: draws, credits the player and shows what came out. It never saves; whoever paid for the crate does.
class ContaineManager : public Component {
public:
    std::optional<ContainerConfig> config;
    Ref<CrateRewardPopup> crateRewardPopup;

    void OpenOne();
    void OpenTen();
    /// Draws from another config, crediting nothing.
    RewardResult Open(const ContainerConfig& other) const;
    std::vector<RewardResult> OpenMultiple(const ContainerConfig& other, int count) const;
    void ApplyReward(const RewardResult& result);

    /// The first opener of the loaded scenes that has a config, or null.
    static ContaineManager* Find();

private:
    static void UnlockCar(int carId);
};
