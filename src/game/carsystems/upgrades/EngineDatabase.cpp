/*
 * Loads engine definitions from JSON, rescales them to a particular car and looks them up by id.
 * The table carries reference figures beside the engines, and FittedTo compares a car's own engine
 * with them to get one ratio each for torque, revs, inertia and friction. The result is a new
 * database, so the loaded one can be fitted to many cars.
 */
#include "game/carsystems/upgrades/EngineDatabase.h"

#include <algorithm>

#include "engine/core/JsonNode.h"
#include "engine/core/Text.h"
#include "game/vehicle/Engine.h"

namespace {

// Looks at the keys only, not at the curve between them. An empty curve gives 0, which Ratio
// treats as a figure it cannot use.
float PeakOf(const Curve& curve) {
    float peak = 0.f;
    for (const Curve::Key& key : curve.Keys()) peak = std::max(peak, key.y);
    return peak;
}

/// 1 where either figure is missing, so that a car without one keeps the authored value.
float Ratio(float own, float reference) {
    return own > 0.f && reference > 0.f ? own / reference : 1.f;
}

}  // namespace

EngineDatabaseSO EngineDatabaseSO::FromJson(const JsonNode& table) {
    EngineDatabaseSO database;
    for (const JsonNode& entry : table["engines"].Items()) {
        auto engine = std::make_shared<EngineDefinitionSO>();
        engine->engineDefId = entry["engineDefId"].String();
        engine->displayName = entry["displayName"].String("");
        if (entry["torqueCurve"].Exists()) {
            const auto points = entry["torqueCurve"].As<std::vector<Vec2>>();
            engine->torqueCurve = Curve(std::span<const Vec2>(points));
        }
        entry["idleRpm"].ReadInto(engine->idleRpm);
        entry["limitRpm"].ReadInto(engine->limitRpm);
        entry["engineInertia"].ReadInto(engine->engineInertia);
        entry["frictionTorque"].ReadInto(engine->frictionTorque);
        entry["torqueScale"].ReadInto(engine->torqueScale);
        entry["tags"].ReadInto(engine->tags);
        database.engines.push_back(std::move(engine));
    }
    const JsonNode reference = table["reference"];
    reference["peakTorque"].ReadInto(database.reference.peakTorque);
    reference["limitRpm"].ReadInto(database.reference.limitRpm);
    reference["engineInertia"].ReadInto(database.reference.engineInertia);
    reference["frictionTorque"].ReadInto(database.reference.frictionTorque);
    return database;
}

// With a reference limit of 8000 rpm and a car limited to 6000, revs is 0.75 and an engine
// authored for 10000 rpm ends at 7500.
EngineDatabaseSO EngineDatabaseSO::FittedTo(const Durvane::Engine& own) const {
    const float torque = Ratio(PeakOf(own.mTorqueCurve), reference.peakTorque);
    const float revs = Ratio(own.mLimitRpm, reference.limitRpm);
    const float inertia = Ratio(own.mEngineInertia, reference.engineInertia);
    const float friction = Ratio(own.mFrictionTorque, reference.frictionTorque);
    EngineDatabaseSO fitted;
    // The car's figures become the new reference, so fitting the result to the same car again
    // gives ratios of 1.
    fitted.reference = {PeakOf(own.mTorqueCurve), own.mLimitRpm, own.mEngineInertia, own.mFrictionTorque};
    for (const auto& engine : engines) {
        if (!engine) continue;
        // The definitions are shared, so scaling has to work on a copy or it would change this
        // database too.
        auto copy = std::make_shared<EngineDefinitionSO>(*engine);
        if (!copy->torqueCurve.IsEmpty()) copy->torqueCurve = copy->torqueCurve.Scaled(revs, torque);
        copy->idleRpm *= revs;
        copy->limitRpm *= revs;
        copy->engineInertia *= inertia;
        copy->frictionTorque *= friction;
        fitted.engines.push_back(std::move(copy));
    }
    return fitted;
}

// Null means that the car keeps its own engine, for a blank id, the stock id or an unknown one.
// Case is ignored and the first match wins. The database still owns the returned definition, so
// callers must not keep the pointer beyond its life.
const EngineDefinitionSO* EngineDatabaseSO::GetEngine(const std::string& defId) const {
    if (Text::IsBlank(defId) || Text::EqualsIgnoreCase(defId, kStockEngine)) return nullptr;
    for (const auto& engine : engines) {
        if (engine && Text::EqualsIgnoreCase(engine->engineDefId, defId)) return engine.get();
    }
    return nullptr;
}
