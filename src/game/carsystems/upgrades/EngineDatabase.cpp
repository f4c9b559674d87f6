#include "game/carsystems/upgrades/EngineDatabase.h"

#include "engine/core/JsonNode.h"
#include "engine/core/Text.h"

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
    return database;
}

const EngineDefinitionSO* EngineDatabaseSO::GetEngine(const std::string& defId) const {
    if (Text::IsBlank(defId) || Text::EqualsIgnoreCase(defId, kStockEngine)) return nullptr;
    for (const auto& engine : engines) {
        if (engine && Text::EqualsIgnoreCase(engine->engineDefId, defId)) return engine.get();
    }
    return nullptr;
}
