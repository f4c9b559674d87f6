/*
 * Checks that a saved value has the type a record field needs and converts it, and puts remembered
 * nulls back into a tree about to be written. The templates in the header pick an overload by
 * field type. A mismatch throws InvalidDataError, to which the reader adds the member's name on
 * the way out. When writing, the fresh members are walked beside those kept from reading.
 */
#include "game/playerdata/json/RecordJson.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/Format.h"

namespace RecordJson::detail {
namespace {

template <class T>
const T& Expect(const SaveValue& value, const char* what) {
    const T* content = value.As<T>();
    if (!content) throw InvalidDataError(std::string("expected ") + what);
    return *content;
}

// Declared ahead because the two overloads call each other, one level of the tree at a time.
void CopyNulls(const SaveValue& read, SaveValue& written);

// Pairs members by name, so the two lists may differ in order. A member found only in `read` is
// not added, and one found only in `written` stays as it is.
void CopyNulls(const SaveValue::Members& read, SaveValue::Members& written) {
    std::map<std::string_view, const SaveValue*> byName;
    for (const SaveValue::Member& member : read) byName[member.name] = &member.value;
    for (SaveValue::Member& member : written) {
        if (const auto source = byName.find(member.name); source != byName.end())
            CopyNulls(*source->second, member.value);
    }
}

void CopyNulls(const SaveValue& read, SaveValue& written) {
    if (read.IsNull()) {
        const std::string* text = written.As<std::string>();
        const bool setSince = text && !text->empty();
        if (!setSince) written = {};
    } else if (read.As<SaveValue::Members>() && written.As<SaveValue::Members>()) {
        CopyNulls(*read.As<SaveValue::Members>(), *written.As<SaveValue::Members>());
    } else if (read.As<SaveValue::Array>() && written.As<SaveValue::Array>()) {
        const SaveValue::Array& from = *read.As<SaveValue::Array>();
        SaveValue::Array& to = *written.As<SaveValue::Array>();
        for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) CopyNulls(from[i], to[i]);
    }
}

}  // namespace

void ReadScalar(const SaveValue& value, bool& target) {
    target = Expect<bool>(value, "true or false");
}

void ReadScalar(const SaveValue& value, int& target) {
    int64_t number = 0;
    ReadScalar(value, number);
    // Reading through 64 bits lets 2147483648 be refused here instead of wrapping to a negative
    // number.
    if (!std::in_range<int>(number)) throw InvalidDataError("expected a 32-bit integer");
    target = static_cast<int>(number);
}

void ReadScalar(const SaveValue& value, int64_t& target) {
    constexpr double kLargestExact = 0x1p53;
    const double* fraction = value.As<double>();
    // A whole number written with a point or exponent arrives as a double: 1e3 is taken as 1000,
    // while 1.5 falls through and throws. The bound also keeps the cast within int64_t.
    if (fraction && std::abs(*fraction) <= kLargestExact && std::trunc(*fraction) == *fraction) {
        target = static_cast<int64_t>(*fraction);
    } else {
        target = Expect<int64_t>(value, "an integer");
    }
}

void ReadScalar(const SaveValue& value, float& target) {
    using Limits = std::numeric_limits<float>;
    // JSON has no number for NaN or the infinities, so they come as texts. Any other text reaches
    // the last branch and throws.
    const std::string* text = value.As<std::string>();
    if (const double* fraction = value.As<double>()) {
        target = static_cast<float>(*fraction);
    } else if (const auto* huge = value.As<SaveValue::Verbatim>()) {
        target = static_cast<float>(Format::ParseDouble(huge->text).value_or(Limits::infinity()));
    } else if (text && *text == "NaN") {
        target = Limits::quiet_NaN();
    } else if (text && (*text == "Infinity" || *text == "-Infinity")) {
        target = text->starts_with('-') ? -Limits::infinity() : Limits::infinity();
    } else {
        target = static_cast<float>(Expect<int64_t>(value, "a number"));
    }
}

void ReadScalar(const SaveValue& value, std::string& target) {
    target = Expect<std::string>(value, "a text");
}

const SaveValue::Array& ItemsOf(const SaveValue& value) {
    return Expect<SaveValue::Array>(value, "an array");
}

const SaveValue::Members& MembersOf(const SaveValue& value) {
    return Expect<SaveValue::Members>(value, "an object");
}

int KeyOf(const SaveValue::Member& member) {
    const std::optional<int> key = Format::ParseInt(member.name);
    // The name must be exactly what std::to_string gives for the key: "7" passes, "07" throws. So
    // two different names cannot fill one map entry, and a key is written back unchanged.
    if (!key || std::to_string(*key) != member.name) throw InvalidDataError("expected integer keys");
    return *key;
}

// True for a null at any depth, the value itself included. An empty array or object gives false.
bool ContainsNull(const SaveValue& value) {
    if (const auto* items = value.As<SaveValue::Array>()) return std::ranges::any_of(*items, ContainsNull);
    const auto* members = value.As<SaveValue::Members>();
    return members ? std::ranges::any_of(*members, ContainsNull, &SaveValue::Member::value) : value.IsNull();
}

// `value` must already be an object. ToValue calls this after the fields are in and before it
// appends extensionData, so the walk sees only members from the table.
void RestoreNulls(const OpenRecord& record, SaveValue& value) {
    if (!record.membersWithNulls.empty()) CopyNulls(record.membersWithNulls, *value.As<SaveValue::Members>());
}

}  // namespace RecordJson::detail
