#pragma once

#include <string>
#include <vector>

class JsonNode;

enum class ContainerRewardType { Coins, Gold, Keys, Car };
enum class RewardRarity { Common, Uncommon, Rare, Epic, Legendary };

/// One reward that a crate may give: an amount drawn from `minAmount` to `maxAmount`, both included.
struct RewardDefinition {
    ContainerRewardType type = ContainerRewardType::Coins;
    int minAmount = 0;
    int maxAmount = 0;
    float weight = 1.f;  ///< chance, relative to the others of the list
    int carId = 0;       ///< catalogue index, for a car
};

struct RarityGroup {
    RewardRarity rarity = RewardRarity::Common;
    float rarityWeight = 1.f;
    std::vector<RewardDefinition> rewards;
};

/// One kind of crate. Its rewards are drawn from the flat list alone; the rarity groups are carried for the designer.
struct ContainerConfig {
    std::string containerName;
    std::vector<RarityGroup> rarityGroups;
    std::vector<RewardDefinition> withoutRarityGroups;

    /// Reads data/economy/crates.json. Throws on a missing member or an empty list.
    static ContainerConfig FromJson(const JsonNode& table);
};

/// One reward drawn.
struct RewardResult {
    ContainerRewardType type = ContainerRewardType::Coins;
    int amount = 0;
    int carId = 0;
    RewardRarity rarity = RewardRarity::Common;

    RewardResult() = default;
    /// Draws the amount.
    explicit RewardResult(const RewardDefinition& definition);

    /// Coins and gold go to the nearest ten, halves to even: 125 gives 120, 135 gives 140. Keys and cars stay.
    static int RoundAmount(int value, ContainerRewardType type);
};

std::string_view NameOf(ContainerRewardType type);
std::string_view NameOf(RewardRarity rarity);
