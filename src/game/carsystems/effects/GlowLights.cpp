/*
 * Turns shader property names into small numbers, and picks and writes the renderer slots that
 * glow. PropertyId files a name in a table kept for the run, and PBSetFloat gets it back through
 * PropertyName to set a value on one slot.
 */
#include "game/carsystems/effects/GlowLights.h"

#include <unordered_map>

#include "engine/core/RunLocal.h"
#include "engine/render/MeshRenderer.h"

namespace {

struct Names {
    std::vector<std::string> byId{""};
    std::unordered_map<std::string, int> ids;
};

RunLocal<Names> names;

bool HasProperty(const Material& material, std::string_view property) {
    return property == material.emissionValue || material.values.Has(property) || property == "_Color";
}

}  // namespace

int glow::PropertyId(std::string_view name) {
    Names& table = *names;
    // The table's size before the insert is the new id, which keeps ids and byId in step; byId
    // starts with one entry, so the first name gets 1.
    const auto [entry, added] = table.ids.try_emplace(std::string(name), static_cast<int>(table.byId.size()));
    if (added) table.byId.emplace_back(name);
    return entry->second;
}

std::string_view glow::PropertyName(int id) {
    const Names& table = *names;
    // The view points into the table: use it before another name is added, since growth may move
    // the strings.
    return id > 0 && id < std::ssize(table.byId) ? std::string_view(table.byId[id]) : std::string_view();
}

int glow::InstanceId(const MeshRenderer* renderer) {
    return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(renderer) / alignof(MeshRenderer)));
}

int glow::HashTarget(const MeshRenderer* renderer, int submesh, int propId) {
    const auto sub = static_cast<uint32_t>(submesh);
    // A null renderer with slot 2 and property 1 gives 2 * 397 = 794, then 794 ^ 1 = 795.
    const uint32_t h = renderer ? (static_cast<uint32_t>(InstanceId(renderer)) * 397u) ^ sub : sub;
    return static_cast<int>((h * 397u) ^ static_cast<uint32_t>(propId));
}

int glow::ResolveGlowIndex(const MeshRenderer* renderer, int requested, std::string_view property) {
    if (!renderer || renderer->materials.empty()) return -1;
    const int count = static_cast<int>(renderer->materials.size());
    // A slot in range is taken without a look at its material.
    if (requested >= 0 && requested < count) return requested;
    if (property.empty()) property = kDefaultGlowProp;
    for (int index = 0; index < count; ++index) {
        const MaterialPtr& material = renderer->materials[index];
        if (material && HasProperty(*material, property)) return index;
    }
    return -1;
}

void glow::PBSetFloat(MeshRenderer& renderer, int submesh, int propId, float value) {
    renderer.SlotValues(submesh).Set(PropertyName(propId), value);
}
