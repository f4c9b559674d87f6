#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rooms {

class Value;

using Bytes = std::vector<std::uint8_t>;
using Table = std::map<std::string, Value, std::less<>>;
using Values = std::vector<Value>;

/// One typed value of a property, a remote call or a stream. It keeps its exact type on the way to the other players.
class Value {
public:
    /// The position of a type in this list is its tag on the wire.
    using Variant = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, float, double,
                                 std::string, glm::vec3, glm::quat, Bytes, Table, Values>;

    Value() = default;
    Value(std::same_as<bool> auto value) : data(value) {}
    Value(std::uint8_t value) : data(value) {}
    Value(std::int32_t value) : data(value) {}
    Value(std::int64_t value) : data(value) {}
    Value(float value) : data(value) {}
    Value(double value) : data(value) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(std::string_view value) : data(std::string(value)) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(glm::vec3 value) : data(value) {}
    Value(glm::quat value) : data(value) {}
    Value(Bytes value) : data(std::move(value)) {}
    Value(Table value) : data(std::move(value)) {}
    Value(Values value) : data(std::move(value)) {}

    /// The value when it has exactly this type, else null.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }

    bool IsNone() const { return data.index() == 0; }

    /// False when it is, or holds, an infinity or a NaN.
    bool IsFinite() const;

    bool operator==(const Value& other) const;

    Variant data;
};

/// The entry under `key`. One of another type counts as absent.
template <class T>
const T* Find(const Table& table, std::string_view key) {
    const auto entry = table.find(key);
    return entry == table.end() ? nullptr : entry->second.As<T>();
}

/// Writes `changes` into `table`. A change to no value removes its key.
void Merge(Table& table, const Table& changes);

}  // namespace rooms
