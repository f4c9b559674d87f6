#pragma once

#include <functional>
#include <vector>

#include "game/economy/crates/ContainerConfig.h"

/// The weighted draw of crates.
class ContainerRandomizer {
public:
    static RewardResult GetReward(const ContainerConfig& config);

    /// Walks the list until the running weight reaches the drawn share of the whole; the last one when none does.
    /// The list must not be empty.
    static const RewardDefinition& GetRandomReward(const std::vector<RewardDefinition>& list);

    /// A value in 0..1, both ends possible.
    static double Uniform();

    /// A whole number from `min` to `max`, both included.
    static int UniformInt(int min, int max);

    /// Replaces the source of `Uniform`, for tests; an empty one restores the game's.
    static void ReplaceSource(std::function<double()> source);
};
