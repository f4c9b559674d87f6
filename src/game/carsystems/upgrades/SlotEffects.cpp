/*
 * Holds what each upgrade slot does to the car at each level: three torque factors blended over
 * the rev range, and a list of parameter changes. SlotEffectRegistrySO::FromJson() reads the
 * profiles and runs Validate() on each, which brings their lists to one entry per level 0 to 5.
 * Lookups then clamp the level to the list, and slot ids are compared without regard to case.
 */
#include "game/carsystems/upgrades/SlotEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonNode.h"
#include "engine/core/Text.h"

namespace {

// The slope is 0 at both ends, so the two halves of a torque curve meet in the middle without a
// kink.
float Smoothstep(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
// does not allow. Callers check this first. With six entries, level 9 gives 5 and level -1 gives
// 0.
template <class T>
size_t ClampedIndex(int level, const std::vector<T>& list) {
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1));
}

ParamEntry EntryFromJson(const JsonNode& table) {
    ParamEntry entry;
    entry.param = table["param"].Enum<DurvaneParam>({"TorqueScale",
                                                     "EngineInertia",
                                                     "FrictionTorque",
                                                     "LimitRpm",
                                                     "LimiterTime",
                                                     "FinalGearRatio",
                                                     "ChangeTime",
                                                     "ClutchTime",
                                                     "ClutchScale",
                                                     "DrivetrainFriction",
                                                     "DrivetrainInertia",
                                                     "RollingResistance",
                                                     "ASR",
                                                     "ABS",
                                                     "BrakeTorque",
                                                     "LateralFriction",
                                                     "LongitudinalFriction",
                                                     "DiffStrength",
                                                     "TurboEnabled",
                                                     "TurboBoostAmount",
                                                     "SpoolUpRate",
                                                     "SpoolDownRate",
                                                     "DifferentialType"});
    // An absent mode keeps the entry's default, whereas param is read unconditionally.
    if (table["mode"].Exists()) entry.mode = table["mode"].Enum<OverrideMode>({"Multiply", "Absolute"});
    table["value"].ReadInto(entry.value);
    table["requiresTurbo"].ReadInto(entry.requiresTurbo);
    table["axleIndex"].ReadInto(entry.axleIndex);
    return entry;
}

}  // namespace

float TorqueCurveEffect::Evaluate(float normalizedRpm) const {
    const float x = std::clamp(normalizedRpm, 0.f, 1.f);
    if (x <= 0.5f) return lowRpmMult + (midRpmMult - lowRpmMult) * Smoothstep(2.f * x);
    return midRpmMult + (highRpmMult - midRpmMult) * Smoothstep(2.f * (x - 0.5f));
}

// Factors within 0.0001 of 1 count as unchanged, so rounding left by Multiply() does not pass for
// an effect.
bool TorqueCurveEffect::HasEffect() const {
    constexpr float kTolerance = 0.0001f;
    return std::abs(lowRpmMult - 1.f) > kTolerance || std::abs(midRpmMult - 1.f) > kTolerance ||
           std::abs(highRpmMult - 1.f) > kTolerance;
}

// Stacks effects factor by factor, in any order: middle factors of 1.1 and 1.2 make 1.32. Between
// the three points the result is a blend of the products, not the product of the two blends.
void TorqueCurveEffect::Multiply(const TorqueCurveEffect& other) {
    lowRpmMult *= other.lowRpmMult;
    midRpmMult *= other.midRpmMult;
    highRpmMult *= other.highRpmMult;
}

SlotEffectProfileSO SlotEffectProfileSO::FromJson(const JsonNode& table) {
    SlotEffectProfileSO profile;
    profile.slotId = table["slotId"].String("");
    table["useTorqueCurve"].ReadInto(profile.useTorqueCurve);
    if (table["torqueCurveLevels"].Exists()) {
        // Cleared so that the table's levels replace the defaults instead of following them;
        // without the key the defaults stay.
        profile.torqueCurveLevels.clear();
        for (const JsonNode& level : table["torqueCurveLevels"].Items()) {
            const auto multipliers = level.As<std::vector<float>>();
            if (multipliers.size() != 3) level.Fail("must hold the low, middle and high factors");
            profile.torqueCurveLevels.push_back({multipliers[0], multipliers[1], multipliers[2]});
        }
    }
    if (table["levelEffects"].Exists()) {
        profile.levelEffects.clear();
        for (const JsonNode& level : table["levelEffects"].Items()) {
            // The reference is to the new effect itself, which the list's shared pointer keeps
            // alive.
            auto& effect = *profile.levelEffects.emplace_back(std::make_shared<LevelEffect>());
            for (const JsonNode& entry : level.Items()) effect.entries.push_back(EntryFromJson(entry));
        }
    }
    return profile;
}

// A level past the end gets the last entry, and a profile without a curve leaves the torque
// unchanged.
TorqueCurveEffect SlotEffectProfileSO::GetTorqueCurveEffect(int level) const {
    if (!useTorqueCurve || torqueCurveLevels.empty()) return TorqueCurveEffect::Identity();
    return torqueCurveLevels[ClampedIndex(level, torqueCurveLevels)];
}

// Null means that there is no effect for the level; a level that changes nothing can also give an
// empty list, so callers must handle both. The pointer is good only as long as the effect it leads
// into.
const std::vector<ParamEntry>* SlotEffectProfileSO::GetParamEntries(int level) const {
    if (levelEffects.empty()) return nullptr;
    const auto& effect = levelEffects[ClampedIndex(level, levelEffects)];
    return effect ? &effect->entries : nullptr;
}

// Longer lists are cut to six levels and shorter ones filled with entries that do nothing: with
// three curves given, levels 3 to 5 get the identity, not the third curve. Level 0 loses its
// torque curve in any case, but keeps its parameter entries.
void SlotEffectProfileSO::Validate() {
    constexpr size_t kLevels = 6;
    if (torqueCurveLevels.size() != kLevels) torqueCurveLevels.resize(kLevels, TorqueCurveEffect::Identity());
    // The added pointers are null until the loop below fills them.
    if (levelEffects.size() != kLevels) levelEffects.resize(kLevels);
    for (auto& effect : levelEffects) {
        if (!effect) effect = std::make_shared<LevelEffect>();
    }
    torqueCurveLevels[0] = TorqueCurveEffect::Identity();
}

SlotEffectRegistrySO SlotEffectRegistrySO::FromJson(const JsonNode& table) {
    SlotEffectRegistrySO registry;
    for (const JsonNode& entry : table["entries"].Items()) {
        auto profile = std::make_shared<SlotEffectProfileSO>(SlotEffectProfileSO::FromJson(entry["profile"]));
        profile->Validate();
        // Lookups go by the entry's own slotId, not by the one inside the profile.
        registry.entries.push_back({entry["slotId"].String(""), std::move(profile)});
    }
    return registry;
}

// The first entry with a profile wins; one without a profile is skipped, so a later entry for the
// same slot can still answer. The registry's entry shares ownership of the result, so do not keep
// the pointer beyond it.
const SlotEffectProfileSO* SlotEffectRegistrySO::GetProfile(const std::string& slotId) const {
    if (Text::IsBlank(slotId)) return nullptr;
    for (const SlotEntry& entry : entries) {
        if (entry.profile && Text::EqualsIgnoreCase(entry.slotId, slotId)) return entry.profile.get();
    }
    return nullptr;
}

// With an empty list of valid ids, no slot is valid.
bool SkarvelSlotRegistrySO::IsValid(const std::string& slotId) const {
    if (Text::IsBlank(slotId)) return false;
    return std::ranges::any_of(validSlotIds, [&](const std::string& id) { return Text::EqualsIgnoreCase(id, slotId); });
}

// Levels outside the table take its nearest end, and an empty table gives no bonus.
float SkarvelProgressionSO::BonusPercent(int level) const {
    if (bonusByLevel.empty()) return 0.f;
    return bonusByLevel[ClampedIndex(level, bonusByLevel)];
}
