#pragma once

#include <deque>
#include <vector>

/// One placed image decal: its picture, and its projector's pose (angles in degrees) and size in the car's space.
struct DecalClass {
    int decalIndex = 0;
    float xPosition = 0.f;
    float yPosition = 0.f;
    float zPosition = 0.f;
    float xRotation = 0.f;
    float yRotation = 0.f;
    float zRotation = 0.f;
    float xSize = 0.f;
    float ySize = 0.f;
    float zSize = 0.f;

    static void Fields(auto& self, auto&& field) {
        field("decalIndex", self.decalIndex);
        field("xPosition", self.xPosition);
        field("yPosition", self.yPosition);
        field("zPosition", self.zPosition);
        field("xRotation", self.xRotation);
        field("yRotation", self.yRotation);
        field("zRotation", self.zRotation);
        field("xSize", self.xSize);
        field("ySize", self.ySize);
        field("zSize", self.zSize);
    }
};

namespace Plugins::Scripts {

struct DictItem {
    int key = -1;                   ///< car index
    std::vector<DecalClass> value;  ///< in the order they were applied

    static void Fields(auto& self, auto&& field) {
        field("key", self.key);
        field("value", self.value);
    }
};

/// The image decals of each car, by car index.
struct CustomDictionary {
    std::deque<DictItem> _data;

    bool ContainsKey(int key) const;
    bool KeyExists(int key) const { return ContainsKey(key); }
    /// A copy; empty for a car without an item.
    std::vector<DecalClass> GetValue(int key) const;
    /// Gives a car its item, with one decal. Does nothing when it has an item already.
    void Add(int key, const DecalClass& decal);
    /// Replaces a car's decals. Does nothing when it has no item.
    void Update(int key, std::vector<DecalClass> decals);
    /// Appends to a car's decals. Does nothing when it has no item.
    void Update(int key, const DecalClass& decal);

    static void Fields(auto& self, auto&& field) { field("_data", self._data); }
};

}  // namespace Plugins::Scripts
