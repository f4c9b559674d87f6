/*
 * Carries a drawn reward to the player: the wallet is credited first for coins, gold and keys, and
 * the popup then shows the amounts. A car is not credited here but announced by an event.
 * `OpenOne` passes its single result to `ApplyReward`, while `OpenTen` credits the results one by
 * one and shows their totals once at the end. Both need a config and do nothing but warn without
 * it.
 */
#include "game/economy/crates/ContaineManager.h"

#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/economy/crates/ContainerRandomizer.h"
#include "game/economy/crates/CrateRewardPopup.h"
#include "game/economy/wallet/Wallet.h"

namespace {

constexpr int kTen = 10;

}  // namespace

void ContaineManager::OpenOne() {
    if (!config) return Log::Warning("[ContaineManager] No crate config to open.");
    ApplyReward(ContainerRandomizer::GetReward(*config));
}

void ContaineManager::OpenTen() {
    if (!config) return Log::Warning("[ContaineManager] No crate config to open.");
    int coins = 0;
    int gold = 0;
    int keys = 0;
    int cars = 0;
    // All ten rewards are drawn before the first is credited.
    for (const RewardResult& result : OpenMultiple(*config, kTen)) {
        Log::Info("[OpenTen] Type {} | Rarity {} | Amount {}", NameOf(result.type), NameOf(result.rarity),
                  result.amount);
        switch (result.type) {
            case ContainerRewardType::Coins:
                Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, result.amount)});
                // The totals serve the popup alone. Saturating, they stop at the limit of an int
                // instead of overflowing, and the wallet is unaffected because it receives each
                // amount by itself.
                coins = math::SaturatingAdd(coins, result.amount);
                break;
            case ContainerRewardType::Gold:
                Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, result.amount)});
                gold = math::SaturatingAdd(gold, result.amount);
                break;
            case ContainerRewardType::Keys:
                Wallet::Apply({Wallet::Grant(Wallet::Stat::Keys, result.amount)});
                keys = math::SaturatingAdd(keys, result.amount);
                break;
            case ContainerRewardType::Car:
                // Counts results, so the same car drawn twice makes two.
                ++cars;
                UnlockCar(result.carId);
                break;
        }
    }
    // Without a popup the rewards have still been credited; they are just not shown.
    if (crateRewardPopup) crateRewardPopup->ShowBatchSummary(coins, gold, keys, cars);
}

RewardResult ContaineManager::Open(const ContainerConfig& other) const {
    return ContainerRandomizer::GetReward(other);
}

// Every draw is made from the full list, so one reward can come up several times. A count of 0 or
// less gives an empty result.
std::vector<RewardResult> ContaineManager::OpenMultiple(const ContainerConfig& other, int count) const {
    std::vector<RewardResult> results;
    for (int i = 0; i < count; ++i) results.push_back(Open(other));
    return results;
}

// Accepts any result, including one that `Open` drew from another config, and credits it on every
// call. Pass each result once, or the player is paid again.
void ContaineManager::ApplyReward(const RewardResult& result) {
    Log::Info("reward Type {}\n Reward Rarity Tiers {}\n Amount {}", NameOf(result.type), NameOf(result.rarity),
              result.amount);
    // May be null, which skips the display and leaves the crediting as it is.
    CrateRewardPopup* popup = crateRewardPopup;
    switch (result.type) {
        case ContainerRewardType::Coins:
            Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, result.amount)});
            if (popup) popup->ShowCoinsReward(result.amount);
            break;
        case ContainerRewardType::Gold:
            Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, result.amount)});
            if (popup) popup->ShowGoldReward(result.amount);
            break;
        case ContainerRewardType::Keys:
            Wallet::Apply({Wallet::Grant(Wallet::Stat::Keys, result.amount)});
            if (popup) popup->ShowKeyReward(result.amount);
            break;
        case ContainerRewardType::Car:
            Log::Info("Unlock Car");
            if (popup) popup->ShowCarReward(result.amount);
            // The car is chosen by `carId`; `amount` is merely the number that the popup shows.
            UnlockCar(result.carId);
            break;
    }
}

ContaineManager* ContaineManager::Find() {
    for (ContaineManager* opener : scene::FindAll<ContaineManager>())
        if (opener->config) return opener;
    return nullptr;
}

void ContaineManager::UnlockCar(int carId) {
    // Ownership is not looked at, so a car that the player already has is announced as well.
    EventHandler::OnCarWonFromCrate.Raise(carId);
}
