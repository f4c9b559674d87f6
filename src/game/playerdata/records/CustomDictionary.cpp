/*
 * Runs the operations on the per-car decal lists through one linear search by key, whose null
 * result stands for a car without an item.
 */
#include "game/playerdata/records/CustomDictionary.h"

#include <algorithm>

namespace Plugins::Scripts {
namespace {

// Constness follows the list, so `Update` gets a pointer that it can write through.
auto* FindItem(auto& items, int key) {
    const auto item = std::ranges::find(items, key, &DictItem::key);
    return item != items.end() ? &*item : nullptr;
}

}  // namespace

bool CustomDictionary::ContainsKey(int key) const {
    return FindItem(_data, key) != nullptr;
}

std::vector<DecalClass> CustomDictionary::GetValue(int key) const {
    const DictItem* item = FindItem(_data, key);
    return item ? item->value : std::vector<DecalClass>();
}

void CustomDictionary::Add(int key, const DecalClass& decal) {
    // Keeps keys unique: the search would never reach a second item with the same key.
    if (!ContainsKey(key)) _data.push_back({key, {decal}});
}

void CustomDictionary::Update(int key, std::vector<DecalClass> decals) {
    if (DictItem* item = FindItem(_data, key)) item->value = std::move(decals);
}

void CustomDictionary::Update(int key, const DecalClass& decal) {
    if (DictItem* item = FindItem(_data, key)) item->value.push_back(decal);
}

}  // namespace Plugins::Scripts
