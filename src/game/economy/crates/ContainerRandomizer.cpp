/*
 * Chooses a reward by weight and then draws its amount. Both steps take their chance from
 * `Uniform`, so replacing that one source makes the whole draw repeatable.
 */
#include "game/economy/crates/ContainerRandomizer.h"

#include "engine/core/RunLocal.h"
#include "engine/math/Random.h"

namespace {

/// 2^24 + 1 steps, so that both ends come out.
constexpr int kSteps = 1 << 24;

RunLocal<std::function<double()>> replacement;

}  // namespace

RewardResult ContainerRandomizer::GetReward(const ContainerConfig& config) {
    return RewardResult(GetRandomReward(config.withoutRarityGroups));
}

const RewardDefinition& ContainerRandomizer::GetRandomReward(const std::vector<RewardDefinition>& list) {
    double sum = 0;
    for (const RewardDefinition& reward : list) sum += reward.weight;
    // The weights need not add up to 1. With weights 1 and 3, a draw of 0.5 gives a target of 2;
    // the running weight goes from 1 to 4, so the second reward is chosen.
    const double target = sum * Uniform();
    double running = 0;
    for (const RewardDefinition& reward : list) {
        running += reward.weight;
        if (target <= running) return reward;
    }
    return list.back();
}

double ContainerRandomizer::Uniform() {
    if (*replacement) return std::clamp((*replacement)(), 0.0, 1.0);
    return Random::Shared().Range(0, kSteps + 1) / static_cast<double>(kSteps);
}

int ContainerRandomizer::UniformInt(int min, int max) {
    // Returns without using up a random value, which matters to a test that supplies a fixed
    // sequence.
    if (max <= min) return min;
    // Computed in double, since the span of two distant ints can overflow an int.
    const double span = static_cast<double>(max) - min + 1;
    // A draw of exactly 1 would land one past `max`, hence the cap. For 5 to 7 the span is 3: a
    // draw of 0.5 gives offset 1 and thus 6, and a draw of 1 is held at offset 2 and gives 7.
    const auto offset = static_cast<int64_t>(std::min(Uniform() * span, span - 1));
    return static_cast<int>(min + offset);
}

void ContainerRandomizer::ReplaceSource(std::function<double()> source) {
    *replacement = std::move(source);
}
