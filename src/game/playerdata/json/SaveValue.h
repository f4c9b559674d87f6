#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A JSON value between a saved record and its text. Unlike the JSON library's, it tells single from double
/// precision, which are written differently and so hash differently.
struct SaveValue {
    struct Member;
    using Array = std::vector<SaveValue>;
    using Members = std::vector<Member>;

    /// JSON that is written as it stands. The reader keeps whole numbers beyond 64 bits this way.
    struct Verbatim {
        std::string text;
    };

    std::variant<std::monostate, bool, int64_t, Verbatim, float, double, std::string, Array, Members> content;

    bool IsNull() const { return content.index() == 0; }

    /// Null when the value is of another type.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&content);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&content);
    }

    /// Null when this is no object or has no such member.
    const SaveValue* Find(std::string_view name) const;
    SaveValue* Find(std::string_view name);
};

struct SaveValue::Member {
    std::string name;
    SaveValue value;
};

/// Base of the records that are written back exactly as they were read, because a hash depends on it.
struct OpenRecord {
    /// Members that this version does not know.
    SaveValue::Members extensionData;

    /// Those known members, as they were read, that are or contain a null. The fields there read as empty, and are
    /// null again when the record is written or validated.
    SaveValue::Members membersWithNulls;
};
