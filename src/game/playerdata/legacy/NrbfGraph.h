#pragma once

#include <map>
#include <memory>

#include "game/playerdata/json/SaveValue.h"

/// The objects of an MS-NRBF stream as plain data. Nothing that the stream names is created or run.
struct NrbfGraph {
    /// A member or an item: a primitive or null, or else the id of an object.
    struct Slot {
        SaveValue value;
        int32_t reference = 0;
    };

    struct Class {
        std::string name;
        std::vector<std::string> memberNames;
    };

    /// An instance of a class, a string, or an array.
    struct Node {
        std::shared_ptr<const Class> type;  ///< null for a string or an array
        bool isString = false;
        std::vector<Slot> slots;  ///< a string has one, with its text
    };

    int32_t rootId = 0;
    std::map<int32_t, Node> nodes;

    /// Checks every length and the nesting against the stream. Throws InvalidDataError.
    static NrbfGraph Parse(std::string_view bytes);
};
