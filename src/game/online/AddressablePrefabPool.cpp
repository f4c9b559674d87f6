#include "game/online/AddressablePrefabPool.h"

#include "engine/scene/Scene.h"

void AddressablePrefabPool::RegisterPrefabs(std::span<const Template> templates) {
    if (templates.empty()) return Log::Error("[AddressablePrefabPool] No prefabs supplied for registration.");
    for (const Template& recipe : templates) {
        if (recipe) cachedPrefabs.insert_or_assign(recipe.name, recipe);
    }
    Log::Info("[AddressablePrefabPool] {} prefabs registered.", Count());
}

bool AddressablePrefabPool::Contains(std::string_view prefabId) const {
    return !prefabId.empty() && cachedPrefabs.contains(prefabId);
}

Object* AddressablePrefabPool::Instantiate(const std::string& prefabId, const Pose& pose) {
    const auto found = cachedPrefabs.find(prefabId);
    if (found != cachedPrefabs.end()) return &scene::Instantiate(found->second, pose);
    Log::Error("[AddressablePrefabPool] Prefab '{}' not found in cache. Call RegisterPrefabs() first.", prefabId);
    return nullptr;
}

void AddressablePrefabPool::Destroy(Object& object) {
    object.Destroy();
}
