/*
 * Turns the JSON table of a crate into a config, and a chosen reward definition into a result with
 * a concrete amount. Mistakes in the table are caught while reading, by exceptions, so that the
 * later draw can count on known types, ordered ranges and a list that is not empty. The names
 * given by `NameOf` are used both for the log and for matching the table's types.
 */
#include "game/economy/crates/ContainerConfig.h"

#include <stdexcept>

#include "engine/core/JsonNode.h"
#include "engine/math/Scalar.h"
#include "game/economy/crates/ContainerRandomizer.h"

namespace {

// Compares with `NameOf`, so the table must spell a type exactly as the log prints it, capitals
// included. A new type has to be added to this list as well as to `NameOf`.
ContainerRewardType ReadType(const std::string& name) {
    for (const auto type :
         {ContainerRewardType::Coins, ContainerRewardType::Gold, ContainerRewardType::Keys, ContainerRewardType::Car})
        if (NameOf(type) == name) return type;
    throw std::invalid_argument("A crate reward's type must be Coins, Gold, Keys or Car, not \"" + name + "\".");
}

std::vector<RewardDefinition> ReadRewards(const JsonNode& list) {
    std::vector<RewardDefinition> rewards;
    for (const JsonNode& item : list.Items()) {
        RewardDefinition reward{.type = ReadType(item["type"].String()),
                                .minAmount = item["min"].Int(),
                                .maxAmount = item["max"].Int(),
                                .weight = item["weight"].Float(1.f),
                                .carId = item["carId"].Int(0)};
        // Equal bounds are allowed and give a fixed amount.
        if (reward.maxAmount < reward.minAmount)
            throw std::invalid_argument("A crate reward's max lies below its min.");
        rewards.push_back(reward);
    }
    return rewards;
}

}  // namespace

ContainerConfig ContainerConfig::FromJson(const JsonNode& table) {
    // `rarityGroups` stays empty, as only the flat list is read from the table.
    ContainerConfig config{.containerName = table["name"].String(),
                           .withoutRarityGroups = ReadRewards(table["rewards"])};
    // `ContainerRandomizer::GetRandomReward` falls back on the last element, which an empty list
    // does not have.
    if (config.withoutRarityGroups.empty()) throw std::invalid_argument("A crate needs at least one reward.");
    return config;
}

// The amount is drawn first and rounded afterwards. The rarity keeps its default, Common, because
// a definition carries none.
RewardResult::RewardResult(const RewardDefinition& definition)
    : type(definition.type),
      amount(RoundAmount(ContainerRandomizer::UniformInt(definition.minAmount, definition.maxAmount), definition.type)),
      carId(definition.carId) {}

int RewardResult::RoundAmount(int value, ContainerRewardType type) {
    if (type != ContainerRewardType::Coins && type != ContainerRewardType::Gold) return value;
    const float tens = static_cast<float>(value) / 10.f;
    // The product is formed in double because rounding up near the limit can leave the range of an
    // int: 2147483647 becomes 2147483680 before the conversion.
    return math::ToInt(static_cast<double>(math::Round(tens)) * 10.0);
}

std::string_view NameOf(ContainerRewardType type) {
    switch (type) {
        case ContainerRewardType::Coins: return "Coins";
        case ContainerRewardType::Gold: return "Gold";
        case ContainerRewardType::Keys: return "Keys";
        case ContainerRewardType::Car: return "Car";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string_view NameOf(RewardRarity rarity) {
    // Indexed by the enum's value, so the names must stay in the order of `RewardRarity`. A
    // negative value turns into a huge index and gives "?".
    constexpr std::string_view kNames[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    const auto index = static_cast<size_t>(rarity);
    return index < std::size(kNames) ? kNames[index] : "?";
}
