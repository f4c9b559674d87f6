/*
 * Supplies the operations on a value that must look inside it, where tables and lists can nest
 * further values.
 */
#include "net/wire/Value.h"

#include <algorithm>
#include <cmath>

namespace rooms {

namespace {

bool AllFinite(std::initializer_list<float> numbers) {
    return std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
}

}  // namespace

// Tables and lists recurse through their entries; types without floating-point numbers fall
// through to true.
bool Value::IsFinite() const {
    if (const auto* number = As<float>()) return std::isfinite(*number);
    if (const auto* number = As<double>()) return std::isfinite(*number);
    if (const auto* v = As<glm::vec3>()) return AllFinite({v->x, v->y, v->z});
    if (const auto* q = As<glm::quat>()) return AllFinite({q->x, q->y, q->z, q->w});
    if (const auto* table = As<Table>()) {
        return std::ranges::all_of(*table, [](const auto& entry) { return entry.second.IsFinite(); });
    }
    if (const auto* list = As<Values>()) return std::ranges::all_of(*list, &Value::IsFinite);
    return true;
}

// The type counts too: an int32 1 differs from an int64 1, and a NaN differs from itself.
bool Value::operator==(const Value& other) const {
    return data == other.data;
}

// Works on the top level only: a nested table replaces the old one whole. The two arguments must
// be different tables, since erasing would break the loop.
void Merge(Table& table, const Table& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNone()) {
            table.erase(key);
        } else {
            table.insert_or_assign(key, value);
        }
    }
}

}  // namespace rooms
