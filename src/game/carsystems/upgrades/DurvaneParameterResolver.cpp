/*
 * Turns a loadout table into one set of overrides and reshapes torque curves. Resolve reads the
 * fitted parts, limits each part's level, and feeds its profile's curve effect and parameter
 * entries into a DurvaneOverrides that starts neutral. AccumulateParam merges one entry at a time,
 * so several parts can act on the same parameter. BuildUpgradedTorqueCurve is a separate step that
 * a caller runs with the merged curve effect, and it finishes each key with SmoothTangent.
 */
#include "game/carsystems/upgrades/DurvaneParameterResolver.h"

#include <algorithm>
#include <cmath>

#include "game/carsystems/upgrades/LoadoutSnapshot.h"

// An axle without an entry counts as 1, so factors of 1.2 and then 1.1 leave 1.32.
void DurvaneOverrides::AccumulateAxle(AxleMap& map, int axleIndex, float multiplier) {
    const auto found = map.find(axleIndex);
    map[axleIndex] = (found != map.end() ? found->second : 1.f) * multiplier;
}

float DurvaneOverrides::GetAxleMult(const AxleMap* map, int axleIndex) {
    if (!map) return 1.f;
    const auto all = map->find(-1);
    float result = all != map->end() ? all->second : 1.f;
    // The check on axleIndex keeps a query for -1 from applying the all-axles factor twice. With
    // 1.1 stored under -1 and 1.2 under 0, axle 0 gets 1.32 and axle 1 gets 1.1.
    if (const auto own = map->find(axleIndex); axleIndex >= 0 && own != map->end()) result *= own->second;
    return result;
}

namespace DurvaneParameterResolver {

DurvaneOverrides Resolve(const rooms::Table* snapHash, const SlotEffectRegistrySO* registry) {
    DurvaneOverrides overrides = DurvaneOverrides::Default();
    if (!snapHash || !registry) return overrides;
    const LoadoutSnapshot snap = LoadoutSnapshot::FromHashtable(snapHash);

    // The raw level decides, so a turbocharger above the engine's level still counts as fitted.
    const auto turbo = snap.Slots.find("turbocharger");
    const bool hasTurbo = turbo != snap.Slots.end() && turbo->second.level > 0;

    for (const auto& [slot, part] : snap.Slots) {
        const SlotEffectProfileSO* profile = registry->GetProfile(slot);
        if (!profile) continue;
        // A part works no higher than its engine: level 4 on an engine of level 2 acts as level 2.
        // Results stay within 0 to 5, even for negative levels in the table.
        const int level = std::max(std::min(std::min(part.level, snap.EngineLevel), 5), 0);
        if (profile->useTorqueCurve) {
            const TorqueCurveEffect effect = profile->GetTorqueCurveEffect(level);
            if (effect.HasEffect()) {
                overrides.hasTorqueCurveEffect = true;
                overrides.torqueCurve.Multiply(effect);
            }
        }
        if (const auto* entries = profile->GetParamEntries(level)) {
            for (const ParamEntry& entry : *entries) {
                // An entry that needs a turbocharger is skipped on its own; the rest of the same
                // part still counts.
                if (hasTurbo || !entry.requiresTurbo) AccumulateParam(overrides, entry);
            }
        }
    }
    return overrides;
}

// An absolute entry replaces whatever earlier entries built up, while a later factor still
// multiplies it. Order therefore matters when both modes meet on one parameter: absolute 1.5 then
// factor 1.2 gives 1.8, the reverse gives 1.5.
void AccumulateParam(DurvaneOverrides& o, const ParamEntry& e) {
    const float v = e.value;
    const bool absolute = e.mode == OverrideMode::Absolute;
    const auto scalar = [&](float& field) { field = absolute ? v : field * v; };
    const auto axle = [&](DurvaneOverrides::AxleMap& map) {
        if (absolute) {
            map[e.axleIndex] = v;
        } else {
            DurvaneOverrides::AccumulateAxle(map, e.axleIndex, v);
        }
    };
    using enum DurvaneParam;
    switch (e.param) {
        case TorqueScale: return scalar(o.torqueScale);
        case EngineInertia: return scalar(o.engineInertia);
        case FrictionTorque: return scalar(o.frictionTorque);
        case LimitRpm: return scalar(o.limitRpm);
        case LimiterTime: return scalar(o.limiterTime);
        case FinalGearRatio: return scalar(o.finalGearRatio);
        case ChangeTime: return scalar(o.changeTime);
        case ClutchTime: return scalar(o.clutchTime);
        case ClutchScale: return scalar(o.clutchScale);
        case DrivetrainFriction: return scalar(o.drivetrainFriction);
        case DrivetrainInertia: return scalar(o.drivetrainInertia);
        case RollingResistance: return scalar(o.rollingResistance);
        case ASR: return scalar(o.asr);
        case ABS: return scalar(o.abs);
        case BrakeTorque: return axle(o.brakeTorque);
        case LateralFriction: return axle(o.lateralFriction);
        case LongitudinalFriction: return axle(o.longitudinalFriction);
        case DiffStrength: return axle(o.diffStrength);
        case TurboEnabled:
            // The separate flag tells "no part decides" apart from "switched off". If several
            // entries set this, the last one wins.
            o.setTurboEnabled = true;
            o.turboEnabled = v > 0.5f;
            return;
        case TurboBoostAmount:
            scalar(o.turboBoostAmount);
            // The flag stays set once raised, so a factor that follows scales the absolute boost
            // and the result is still not multiplied by the car's own boost.
            if (absolute) o.turboBoostIsAbsolute = true;
            return;
        case SpoolUpRate: return scalar(o.spoolUpRate);
        case SpoolDownRate: return scalar(o.spoolDownRate);
        case DifferentialType:
            o.setLsdType = true;
            o.lsdDiffType = static_cast<int>(std::nearbyint(v));  // halves go to the even neighbour
            return;
    }
}

Curve BuildUpgradedTorqueCurve(const Curve& baseCurve, float idleRpm, float limitRpm, const TorqueCurveEffect& effect,
                               int samples) {
    if (baseCurve.IsEmpty() || limitRpm <= idleRpm) return baseCurve;
    // At least one step, since the loop divides by this number.
    samples = std::max(samples, 1);
    std::vector<Curve::Key> keys;
    const float atZero = baseCurve.Evaluate(0.f);
    // Keeps the base torque below idle, unshaped by the effect. The limit of 100 rpm keeps this
    // key well apart from the first sample at idle.
    if (idleRpm > 100.f && std::abs(atZero) > 0.01f) keys.push_back({0.f, atZero});
    for (int i = 0; i <= samples; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(samples);
        const float rpm = idleRpm + (limitRpm - idleRpm) * f;
        // The effect is evaluated on the position in the rev range, 0 at idle and 1 at the limit,
        // not on rpm. From 1000 to 7000 rpm, 40 samples lie 150 rpm apart and give 41 keys. The
        // clamp keeps stacked parts between half and double the base torque.
        keys.push_back({rpm, baseCurve.Evaluate(rpm) * std::clamp(effect.Evaluate(f), 0.5f, 2.f)});
    }
    Curve curve = Curve::FromKeys(std::move(keys));
    for (size_t i = 0; i < curve.KeyCount(); ++i) SmoothTangent(curve, i);
    return curve;
}

// Changes tangents only, never positions, so the keys can be smoothed in any order. Once there are
// two keys, the index must be below their count.
void SmoothTangent(Curve& curve, size_t i) {
    constexpr float kMinGap = 0.0001f;
    const auto keys = curve.Keys();
    if (keys.size() < 2) return;
    const size_t last = keys.size() - 1;
    Curve::Key key = keys[i];
    const auto slope = [&](size_t a, size_t b) { return (keys[b].y - keys[a].y) / (keys[b].x - keys[a].x); };
    if (i > 0 && i < last) {
        // Keys this close would make the slope divide by almost zero, so the key keeps the
        // tangents it has.
        if (keys[i].x - keys[i - 1].x <= kMinGap || keys[i + 1].x - keys[i].x <= kMinGap) return;
        key.inTangent = key.outTangent = (slope(i - 1, i) + slope(i, i + 1)) * 0.5f;
    } else {
        // An end key has one neighbour and takes the slope of that single segment; an inner key
        // between slopes of 2 and 4 gets 3.
        const size_t from = i == 0 ? 0 : last - 1;
        if (keys[from + 1].x - keys[from].x <= kMinGap) return;
        key.inTangent = key.outTangent = slope(from, from + 1);
    }
    curve.MoveKey(i, key);
}

}  // namespace DurvaneParameterResolver
