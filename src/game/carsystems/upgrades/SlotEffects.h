#pragma once

#include <memory>
#include <string>
#include <vector>

class JsonNode;

enum class OverrideMode { Multiply = 0, Absolute = 1 };

/// The simulation values that a part may change.
enum class DurvaneParam {
    TorqueScale = 0,
    EngineInertia = 1,
    FrictionTorque = 2,
    LimitRpm = 3,
    LimiterTime = 4,
    FinalGearRatio = 5,
    ChangeTime = 6,
    ClutchTime = 7,
    ClutchScale = 8,
    DrivetrainFriction = 9,
    DrivetrainInertia = 10,
    RollingResistance = 11,
    ASR = 12,
    ABS = 13,
    BrakeTorque = 14,
    LateralFriction = 15,
    LongitudinalFriction = 16,
    DiffStrength = 17,
    TurboEnabled = 18,
    TurboBoostAmount = 19,
    SpoolUpRate = 20,
    SpoolDownRate = 21,
    DifferentialType = 22,
};

/// Torque factors at the bottom, the middle and the top of the rev range.
struct TorqueCurveEffect {
    float lowRpmMult = 1.f;
    float midRpmMult = 1.f;
    float highRpmMult = 1.f;

    static TorqueCurveEffect Identity() { return {}; }
    /// `normalizedRpm` from idle (0) to the limit (1).
    float Evaluate(float normalizedRpm) const;
    bool HasEffect() const;
    void Multiply(const TorqueCurveEffect& other);
};

/// One change of a simulation value.
struct ParamEntry {
    DurvaneParam param = DurvaneParam::TorqueScale;
    OverrideMode mode = OverrideMode::Multiply;
    float value = 1.f;
    bool requiresTurbo = false;  ///< counts only with a turbocharger above level 0
    int axleIndex = -1;          ///< 0 front, 1 rear, -1 all axles
};

/// What one slot does at each level, 0 to 5.
class SlotEffectProfileSO {
public:
    struct LevelEffect {
        std::vector<ParamEntry> entries;
    };

    std::string slotId;  ///< descriptive: the registry decides which slot uses the profile
    bool useTorqueCurve = false;
    /// A new profile holds (0, 0, 0), which halves the torque: author every level.
    std::vector<TorqueCurveEffect> torqueCurveLevels = std::vector<TorqueCurveEffect>(6, {0.f, 0.f, 0.f});
    std::vector<std::shared_ptr<LevelEffect>> levelEffects = std::vector<std::shared_ptr<LevelEffect>>(6);

    static SlotEffectProfileSO FromJson(const JsonNode& table);

    TorqueCurveEffect GetTorqueCurveEffect(int level) const;
    /// Null when the level has no effect.
    const std::vector<ParamEntry>* GetParamEntries(int level) const;

    /// What the editor runs on a change: six levels each, and level 0 never shapes the curve.
    void Validate();
};

/// Which profile each slot uses.
class SlotEffectRegistrySO {
public:
    struct SlotEntry {
        std::string slotId;
        std::shared_ptr<const SlotEffectProfileSO> profile;
    };

    std::vector<SlotEntry> entries;

    static SlotEffectRegistrySO FromJson(const JsonNode& table);

    /// Ignores case; null for a slot without one.
    const SlotEffectProfileSO* GetProfile(const std::string& slotId) const;
    int Count() const { return static_cast<int>(entries.size()); }
};

/// The slots there are, in the order the screens list them.
class SkarvelSlotRegistrySO {
public:
    std::vector<std::string> validSlotIds{"engine",     "long_block",  "engine_block", "cylinder_head",
                                          "air_system", "fuel_system", "cooling_unit", "turbocharger",
                                          "ecu",        "gearbox",     "clutch",       "front_lsd"};

    bool IsValid(const std::string& slotId) const;
};

/// A bonus by level, offered to the screens.
class SkarvelProgressionSO {
public:
    std::vector<float> bonusByLevel{0.f, 0.01f, 0.02f, 0.03f, 0.05f, 0.07f};

    float BonusPercent(int level) const;
};
