/*
 * Holds templates by name and makes objects from them when the room layer asks for one by its id.
 * RegisterPrefabs has to run before a name can be instantiated; until then Instantiate logs a
 * warning and returns null. Since such a name may come from another player, it goes through
 * Printable before it is logged.
 */
#include "game/online/AddressablePrefabPool.h"

#include "engine/scene/Scene.h"

namespace {

constexpr std::size_t kLoggedNameBytes = 64;

/// A name that another player chose, fit for one line of the log.
std::string Printable(std::string_view name) {
    std::string shown;
    for (const char c : name.substr(0, kLoggedNameBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        // A line break becomes \x0a and cannot start a false log line. The backslash is escaped
        // too, so that a name holding the text \x0a looks different from a real line break.
        shown += byte >= 0x20 && byte < 0x7F && c != '\\' ? std::string(1, c) : fmt::format("\\x{:02x}", byte);
    }
    if (name.size() > kLoggedNameBytes) shown += "...";
    return shown;
}

}  // namespace

void AddressablePrefabPool::RegisterPrefabs(std::span<const Template> templates) {
    // An empty list leaves the earlier registrations as they are.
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
    Log::Warning("[AddressablePrefabPool] Prefab '{}' not found in cache. Call RegisterPrefabs() first.",
                 Printable(prefabId));
    return nullptr;
}

void AddressablePrefabPool::Destroy(Object& object) {
    object.Destroy();
}
