#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Curve.h"

class JsonNode;
namespace Durvane {
class Engine;
}

/// The simulation values of one engine that a swap puts into the car.
struct EngineDefinitionSO {
    std::string engineDefId;  ///< the `defId` of an engine item
    std::string displayName;
    Curve torqueCurve = Curve::EaseInOut(0.f, 0.f, 6000.f, 150.f);  ///< Nm over rpm
    float idleRpm = 750.f;                                          ///< only reported; the car keeps its own idle
    float limitRpm = 6500.f;
    float engineInertia = 0.25f;  ///< kg m²
    float frictionTorque = 50.f;  ///< Nm
    float torqueScale = 1.f;
    std::vector<std::string> tags;
};

/// The stock engine of the car that the definitions are written for.
struct EngineReference {
    float peakTorque = 340.f;  ///< Nm
    float limitRpm = 6500.f;
    float engineInertia = 0.25f;  ///< kg m²
    float frictionTorque = 50.f;  ///< Nm
};

class EngineDatabaseSO {
public:
    /// The stock engine has no definition: the car keeps its own.
    static constexpr const char* kStockEngine = "engine_stock";

    std::vector<std::shared_ptr<const EngineDefinitionSO>> engines;
    EngineReference reference;

    static EngineDatabaseSO FromJson(const JsonNode& table);

    /// The same engines for a car with its own stock engine: torque, revs, inertia and friction in proportion to it
    /// as to the reference. One set of curves for every car would make a strong car's "upgrade" the weaker engine.
    EngineDatabaseSO FittedTo(const Durvane::Engine& own) const;

    /// Ignores case; null for an empty id, the stock engine and an unknown one.
    const EngineDefinitionSO* GetEngine(const std::string& defId) const;
    int Count() const { return static_cast<int>(engines.size()); }
};
