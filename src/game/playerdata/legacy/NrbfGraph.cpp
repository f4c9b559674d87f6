/*
 * Reads the stream once from front to back and files its objects in a map by id. Reads go through
 * TakeBytes, which checks what is left and moves on, so the order of the Take calls is the order
 * of the fields in the stream and cannot be changed. An object nested in another is read by
 * recursion but becomes a node of its own, and the slot keeps only its id. References are not
 * followed here: an id may belong to a later object or to none, which the user of the graph has to
 * check.
 */
#include "game/playerdata/legacy/NrbfGraph.h"

#include <cstring>

#include "game/playerdata/InvalidDataError.h"

namespace {

// Bounds the recursion from TakeObject through TakeSlots and back. Objects at the top have depth
// 0, so depth 32 passes and 33 is refused.
constexpr int kMaxDepth = 32;
/// A run of nulls takes five bytes however long it is, so the size of the stream does not bound the slots.
constexpr size_t kMaxSlots = 500'000;

// The numbers are those of the format. A byte that is not listed still fits the enum, because its
// underlying type is fixed, and ends in the default case of TakeNode.
enum class RecordType : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    NullMultiple256 = 13,
    NullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// These are numbered 0 to 7 by position, as the stream stores them, so the order must stay.
enum class BinaryType : uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray
};

/// `None` marks a member that is a record of its own. Saves use no other primitives than these.
enum class Primitive : uint8_t { None = 0, Boolean = 1, Double = 6, Int32 = 8, Int64 = 9, Single = 11 };

void Require(bool sound, const char* problem) {
    if (!sound) throw InvalidDataError(std::string("Legacy binary save: ") + problem);
}

class Parser {
public:
    explicit Parser(std::string_view bytes) : rest(bytes) {}

    NrbfGraph Parse() {
        Require(Take<RecordType>() == RecordType::Header, "no header");
        graph.rootId = Take<int32_t>();
        Take<int32_t>();  // The id of the header array, which only remote calls have.
        // The operator && reads the two numbers in stream order, left to right.
        Require(Take<int32_t>() == 1 && Take<int32_t>() == 0, "unknown version");
        // Only MessageEnd ends the loop; a stream that stops earlier fails in TakeBytes. Whatever
        // follows the end record is ignored.
        for (RecordType type; (type = TakeRecordType()) != RecordType::MessageEnd;) TakeObject(type, 0);
        return std::move(graph);
    }

private:
    using Slot = NrbfGraph::Slot;
    using Node = NrbfGraph::Node;

    // Adds what only parsing needs. `memberTypes` and `memberNames` have the same length and share
    // their indices, and a node sees just the Class part.
    struct Layout : NrbfGraph::Class {
        std::vector<Primitive> memberTypes;
    };

    std::string_view TakeBytes(size_t count) {
        // Has to come before the view is cut, since remove_prefix beyond the end is undefined. The
        // result points into the caller's bytes and owns nothing.
        Require(count <= rest.size(), "cut short");
        const std::string_view bytes = rest.substr(0, count);
        rest.remove_prefix(count);
        return bytes;
    }

    /// The format is little-endian, like every machine that the game runs on.
    template <class T>
    T Take() {
        T value;
        // Values in the stream are not aligned, so they are copied out rather than read through a
        // cast pointer.
        std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
        return value;
    }

    size_t TakeCount() {
        // Read as unsigned, so a negative count becomes a huge one and fails the limit.
        const uint32_t count = Take<uint32_t>();
        Require(count <= kMaxSlots, "a count is out of range");
        return count;
    }

    /// The length comes in groups of seven bits, lowest first.
    std::string TakeString() {
        // Five groups at most: the shifts 0 to 28 pass and a sixth group is refused. The bytes
        // 0xAC 0x02 give 44 + (2 << 7) = 300.
        constexpr int kLengthBits = 35;
        uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            Require(shift < kLengthBits, "a length is out of range");
            const uint8_t group = Take<uint8_t>();
            length |= static_cast<uint64_t>(group & 0x7F) << shift;
            if (group < 0x80) return std::string(TakeBytes(length));
        }
    }

    /// Skips the library records, which may stand before any other.
    RecordType TakeRecordType() {
        for (;;) {
            const auto type = Take<RecordType>();
            if (type != RecordType::Library) return type;
            Take<int32_t>();
            TakeString();
        }
    }

    SaveValue TakePrimitive(Primitive type) {
        switch (type) {
            case Primitive::Boolean: return {Take<uint8_t>() != 0};
            case Primitive::Double: return {Take<double>()};
            case Primitive::Int32: return {int64_t{Take<int32_t>()}};
            case Primitive::Int64: return {Take<int64_t>()};
            // Widening keeps the exact value of the single, so 0.1 in single precision becomes
            // about 0.10000000149011612 and not 0.1.
            case Primitive::Single: return {double{Take<float>()}};
            default: throw InvalidDataError("Legacy binary save: a primitive type that saves do not use");
        }
    }

    /// Takes the details that follow a binary type.
    Primitive TakeTypeDetails(BinaryType type) {
        Require(type <= BinaryType::PrimitiveArray, "unknown member type");
        if (type == BinaryType::Primitive) return Take<Primitive>();
        // The element type is dropped, because the array comes as a record of its own that states
        // it again.
        if (type == BinaryType::PrimitiveArray) Take<Primitive>();
        if (type == BinaryType::SystemClass || type == BinaryType::Class) TakeString();
        // A Class has two details, the name read above and then this library id.
        if (type == BinaryType::Class) Take<int32_t>();
        return Primitive::None;
    }

    std::shared_ptr<const Layout> TakeLayout(bool hasLibrary) {
        const auto layout = std::make_shared<Layout>();
        layout->name = TakeString();
        const size_t count = TakeCount();
        for (size_t i = 0; i < count; ++i) layout->memberNames.push_back(TakeString());
        // The type bytes of all members come first and their details after them. TakeBytes runs
        // once, before the loop, so the details are read from behind the whole block.
        for (char type : TakeBytes(count))
            layout->memberTypes.push_back(TakeTypeDetails(static_cast<BinaryType>(type)));
        if (hasLibrary) Take<int32_t>();
        return layout;
    }

    /// Takes `count` members or items. `typeAt` says which of them are bare primitives.
    std::vector<Slot> TakeSlots(size_t count, auto typeAt, int depth) {
        // Counted over the whole stream and before anything is read, so many arrays of moderate
        // size meet the same limit as a single large one.
        slotCount += count;
        Require(slotCount <= kMaxSlots, "too many values");
        std::vector<Slot> slots;
        // Runs on the number of filled slots, not on records, since one record can fill several.
        // With five slots and one filled, a run of four nulls finishes the list.
        while (slots.size() < count) {
            // A bare primitive has no record type before it, so the declared type must be
            // consulted before the next byte is taken.
            if (const Primitive primitive = typeAt(slots.size()); primitive != Primitive::None) {
                slots.push_back({TakePrimitive(primitive)});
                continue;
            }
            const RecordType type = TakeRecordType();
            if (type == RecordType::NullMultiple256 || type == RecordType::NullMultiple) {
                const size_t nulls = type == RecordType::NullMultiple ? TakeCount() : Take<uint8_t>();
                // Without this check a run could push the list beyond `count`.
                Require(nulls <= count - slots.size(), "too many nulls");
                slots.resize(slots.size() + nulls);
            } else {
                slots.push_back(TakeSlot(type, depth));
            }
        }
        return slots;
    }

    Slot TakeSlot(RecordType type, int depth) {
        switch (type) {
            case RecordType::Null: return {};
            case RecordType::MemberPrimitiveTyped: return {TakePrimitive(Take<Primitive>())};
            case RecordType::MemberReference: return {.reference = TakeId()};
            default: return {.reference = TakeObject(type, depth + 1)};
        }
    }

    int32_t TakeId() {
        // Zero is how a Slot says that it refers to no object, so an object with that id would
        // look like a plain value. Negative ids are accepted.
        const auto id = Take<int32_t>();
        Require(id != 0, "an object id is zero");
        return id;
    }

    int32_t TakeObject(RecordType type, int depth) {
        Require(depth <= kMaxDepth, "nested too deeply");
        const int32_t id = TakeId();
        Node node = TakeNode(type, id, depth);
        // Inner objects enter the map before the one that holds them, because the node is complete
        // only after its slots.
        Require(graph.nodes.emplace(id, std::move(node)).second, "an object id is used twice");
        return id;
    }

    Node TakeNode(RecordType type, int32_t id, int depth) {
        switch (type) {
            case RecordType::String: return {.isString = true, .slots = {{{TakeString()}}}};
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                // Stored before the members are read, since a member may be a ClassWithId that
                // names this very object as the source of its layout.
                layouts[id] = TakeLayout(type == RecordType::ClassWithMembersAndTypes);
                return TakeInstance(id, depth);
            case RecordType::ClassWithId: return TakeInstance(Take<int32_t>(), depth);
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return TakeItems(TakeCount(), Primitive::None, depth);
            case RecordType::ArraySinglePrimitive: {
                // Read in a statement of its own, because the order in which function arguments
                // are evaluated is unspecified and the count comes before the type.
                const size_t count = TakeCount();
                return TakeItems(count, Take<Primitive>(), depth);
            }
            case RecordType::BinaryArray: return TakeBinaryArray(depth);
            default: throw InvalidDataError("Legacy binary save: a record type that saves do not use");
        }
    }

    Node TakeInstance(int32_t layoutId, int depth) {
        Require(layouts.contains(layoutId), "an object has no class");
        // Holds its own share of the layout, because records nested in the slots can assign to
        // `layouts` while `typeAt` is still in use.
        const std::shared_ptr<const Layout> layout = layouts.at(layoutId);
        const auto typeAt = [&](size_t member) { return layout->memberTypes[member]; };
        return {.type = layout, .slots = TakeSlots(layout->memberTypes.size(), typeAt, depth)};
    }

    Node TakeBinaryArray(int depth) {
        constexpr uint8_t kSingle = 0;
        Require(Take<uint8_t>() == kSingle && Take<int32_t>() == 1, "an array is not a plain list");
        const size_t count = TakeCount();
        return TakeItems(count, TakeTypeDetails(Take<BinaryType>()), depth);
    }

    Node TakeItems(size_t count, Primitive type, int depth) {
        // Every item has the same type. With `None` each one is read as a record.
        return {.slots = TakeSlots(count, [type](size_t) { return type; }, depth)};
    }

    std::string_view rest;
    NrbfGraph graph;
    std::map<int32_t, std::shared_ptr<const Layout>> layouts;
    size_t slotCount = 0;
};

}  // namespace

NrbfGraph NrbfGraph::Parse(std::string_view bytes) {
    return Parser(bytes).Parse();
}
