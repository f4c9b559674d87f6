/*
 * Copies the objects that can be reached from the root into one SaveValue tree, following each
 * reference by its id. Class instances become objects, while lists, dictionaries and RimCategory
 * values are reduced to their contents. No record is kept of objects already visited, so a shared
 * one is unfolded again at each use. Two limits bound the work instead: the depth stops circular
 * references, and a running total of bytes stops graphs that spread too wide.
 */
#include "game/playerdata/legacy/NrbfToValue.h"

#include <algorithm>
#include <utility>

#include "game/playerdata/InvalidDataError.h"

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kMaxUnfoldedBytes = 16 * 1024 * 1024;

constexpr std::string_view kRootType = "DATA";
// Compared with the name after SimpleName, so namespaces and type arguments play no part.
// KeyValuePair`2 becomes an ordinary object here, from which UnfoldDictionary then picks the key
// and the value.
constexpr std::string_view kRecordTypes[] = {
    kRootType,
    "PlayerData",
    "ProfileData",
    "PlayerStats",
    "RecentAchievement",
    "CarsRimData",
    "CarRimData",
    "RimState",
    "CarsPlateData",
    "CarPlateData",
    "CustomDecalsData",
    "CustomDecalsEntry",
    "CarsRentalData",
    "CarRentalData",
    "CustomDictionary",
    "DictItem",
    "DecalClass",
    "TuningData",
    "TandemProgressData",
    "TandemStageProgress",
    "EngineUpgradeSaveData",
    "OwnedUpgradeItem",
    "CarEngineBuild",
    "EquippedSlotData",
    "MarketOffer",
    "KeyValuePair`2",
};

// Being noreturn tells the compiler that the code after a failed check is not reached, so callers
// can use the checked pointer or iterator directly.
[[noreturn]] void Refuse(const char* problem) {
    throw InvalidDataError(std::string("Legacy binary save: ") + problem);
}

/// "A.B+C`1[[...]]" gives "C`1".
std::string_view SimpleName(std::string_view name) {
    // The type arguments go first, since they contain dots of their own that the search below
    // would find.
    name = name.substr(0, name.find('['));
    // Without a dot or plus the search gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    return name.substr(name.find_last_of(".+") + 1);
}

class Unfolder {
public:
    using Node = NrbfGraph::Node;

    explicit Unfolder(const NrbfGraph& graph) : graph(graph) {}

    SaveValue UnfoldRoot() {
        const Node& root = NodeOf(graph.rootId);
        // A node without a type is a string or an array, so the type must be checked before its
        // name is read.
        if (!root.type || SimpleName(root.type->name) != kRootType) Refuse("it is not a progress record");
        return Unfold(root, 0);
    }

private:
    const Node& NodeOf(int32_t id) const {
        const auto node = graph.nodes.find(id);
        if (node == graph.nodes.end()) Refuse("a reference leads nowhere");
        return node->second;
    }

    /// Shared objects are copied wherever they are used, so a small file could otherwise fill the memory.
    void Spend(size_t bytes) {
        unfoldedBytes += bytes;
        if (unfoldedBytes > kMaxUnfoldedBytes) Refuse("it is too large");
    }

    SaveValue Unfold(const NrbfGraph::Slot& slot, int depth) {
        const std::string* text = slot.value.As<std::string>();
        // Each slot is charged when it is visited, even a null or a reference, so every further
        // use of a shared object costs again.
        Spend(sizeof(SaveValue) + (text ? text->size() : 0));
        // Only following a reference adds depth. An object that refers to itself is therefore
        // refused after 33 steps.
        return slot.reference != 0 ? Unfold(NodeOf(slot.reference), depth + 1) : slot.value;
    }

    SaveValue Unfold(const Node& node, int depth) {
        if (depth > kMaxDepth) Refuse("its references are circular or too deep");
        // The parser gives a string exactly one slot, which holds the text and no reference, so
        // this goes no deeper.
        if (node.isString) return Unfold(node.slots.front(), depth);
        if (!node.type) {
            SaveValue::Array items;
            for (const NrbfGraph::Slot& slot : node.slots) items.push_back(Unfold(slot, depth));
            return {std::move(items)};
        }
        // The name is only read, not copied, but charging for it makes repeated visits to long
        // names count as well.
        Spend(node.type->name.size());
        const std::string_view type = SimpleName(node.type->name);
        if (type == "List`1") return UnfoldList(node, depth);
        if (type == "Dictionary`2") return UnfoldDictionary(node, depth);
        if (type == "RimCategory") return Member(node, "value__", depth);
        if (std::ranges::count(kRecordTypes, type) == 0) Refuse("it holds a type that is no part of a save");

        SaveValue::Members members;
        for (size_t i = 0; i < node.slots.size(); ++i) {
            // The parser creates one slot for each member name, so the index fits both lists.
            Spend(node.type->memberNames[i].size());
            members.push_back({node.type->memberNames[i], Unfold(node.slots[i], depth)});
        }
        return {std::move(members)};
    }

    /// Null when the class has no such member.
    SaveValue Member(const Node& node, std::string_view name, int depth) {
        const std::vector<std::string>& names = node.type->memberNames;
        Spend(names.size());
        const size_t index = std::ranges::find(names, name) - names.begin();
        return index < names.size() ? Unfold(node.slots[index], depth) : SaveValue();
    }

    /// A list is stored with its spare capacity.
    SaveValue UnfoldList(const Node& list, int depth) {
        SaveValue items = Member(list, "_items", depth);
        const SaveValue size = Member(list, "_size", depth);
        SaveValue::Array* array = items.As<SaveValue::Array>();
        const int64_t* count = size.As<int64_t>();
        // Ensures that the resize below can only shorten the list. With eight items and a size of
        // 5, the last three are dropped.
        if (!array || !count || *count < 0 || *count > std::ssize(*array)) Refuse("a list is malformed");
        array->resize(*count);
        return items;
    }

    /// An empty dictionary has no member for its pairs.
    SaveValue UnfoldDictionary(const Node& dictionary, int depth) {
        SaveValue pairs = Member(dictionary, "KeyValuePairs", depth);
        // A missing member and a null one both arrive as null, and both give an empty object
        // rather than a null.
        if (pairs.IsNull()) return {SaveValue::Members()};
        if (!pairs.As<SaveValue::Array>()) Refuse("a dictionary is malformed");
        SaveValue::Members members;
        for (SaveValue& pair : *pairs.As<SaveValue::Array>()) {
            const SaveValue* key = pair.Find("key");
            SaveValue* value = pair.Find("value");
            // Keys must be whole numbers by now. A RimCategory key qualifies, because it has
            // already been unfolded to its number.
            if (!key || !key->As<int64_t>() || !value) Refuse("a dictionary is malformed");
            // JSON member names are text, so key 12 becomes "12". The value can be moved because
            // `pairs` is discarded afterwards.
            members.push_back({std::to_string(*key->As<int64_t>()), std::move(*value)});
        }
        return {std::move(members)};
    }

    const NrbfGraph& graph;
    size_t unfoldedBytes = 0;
};

}  // namespace

SaveValue NrbfToValue(const NrbfGraph& graph) {
    return Unfolder(graph).UnfoldRoot();
}
