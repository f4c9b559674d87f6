#pragma once

#include <algorithm>
#include <type_traits>

#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/json/SaveJson.h"

/// Converts between JSON and any record with a `Fields` table. Enums travel as numbers, and maps have integer keys.
/// Members that are absent keep their defaults; a value of the wrong type throws InvalidDataError.
namespace RecordJson {

enum class Mode {
    /// For envelopes: a null becomes an empty value that keeps its place, and the `OpenRecord` remembers it.
    Exact,
    /// For records in use: a null field keeps its default, and a null entry is dropped.
    Usable,
    /// As `Usable`, but integer sets and maps add to their defaults, as the readers of old saves did.
    Legacy,
};

template <class T>
concept Record = requires(T record) { T::Fields(record, [](std::string_view, auto&) {}); };

template <class T>
concept Map = requires { typename T::mapped_type; };

/// Whether a null may stand for a value of this type.
template <class T>
concept Nullable = std::is_class_v<T> && !requires { T::kNeverNull; };

namespace detail {

void ReadScalar(const SaveValue& value, bool& target);
void ReadScalar(const SaveValue& value, int& target);
void ReadScalar(const SaveValue& value, int64_t& target);
void ReadScalar(const SaveValue& value, float& target);
void ReadScalar(const SaveValue& value, std::string& target);
const SaveValue::Array& ItemsOf(const SaveValue& value);
const SaveValue::Members& MembersOf(const SaveValue& value);
int KeyOf(const SaveValue::Member& member);
bool ContainsNull(const SaveValue& value);
void RestoreNulls(const OpenRecord& record, SaveValue& value);

}  // namespace detail

template <class T>
SaveValue ToValue(const T& source) {
    if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        return {static_cast<int64_t>(source)};
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return {source};
    } else if constexpr (Record<T>) {
        size_t count = 0;
        T::Fields(source, [&](std::string_view, const auto&) { ++count; });
        SaveValue value{SaveValue::Members()};
        SaveValue::Members& members = *value.As<SaveValue::Members>();
        members.reserve(count);
        T::Fields(source, [&](const char* name, const auto& field) {
            SaveValue::Member& member = members.emplace_back();
            member.name = name;
            member.value = ToValue(field);
        });
        if constexpr (std::is_base_of_v<OpenRecord, T>) {
            detail::RestoreNulls(source, value);
            members.insert(members.end(), source.extensionData.begin(), source.extensionData.end());
        }
        return value;
    } else if constexpr (Map<T>) {
        SaveValue::Members members;
        for (const auto& [key, entry] : source) members.push_back({std::to_string(key), ToValue(entry)});
        return {std::move(members)};
    } else {
        SaveValue::Array items;
        items.reserve(source.size());
        for (const auto& item : source) items.push_back(ToValue(item));
        return {std::move(items)};
    }
}

/// Fills `target` from a value.
class Reader {
public:
    explicit Reader(Mode mode) : mode(mode) {}

    template <class T>
    void Read(const SaveValue& value, T& target) const {
        if constexpr (Nullable<T>) {
            if (value.IsNull()) return ReadNull(target);
        }
        if constexpr (std::is_enum_v<T>) {
            int number = 0;
            detail::ReadScalar(value, number);
            target = static_cast<T>(number);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            detail::ReadScalar(value, target);
        } else if constexpr (Record<T>) {
            ReadRecord(value, target);
        } else if constexpr (Map<T>) {
            ReadMap(value, target);
        } else {
            ReadList(value, target);
        }
    }

private:
    template <class T>
    void ReadNull(T& target) const {
        if (mode == Mode::Exact) target = T();
    }

    template <class T>
    bool IsDropped(const SaveValue& entry) const {
        return Record<T> && Nullable<T> && mode != Mode::Exact && entry.IsNull();
    }

    template <class T>
    void ReadRecord(const SaveValue& value, T& record) const {
        for (const SaveValue::Member& member : detail::MembersOf(value)) {
            bool known = false;
            T::Fields(record, [&]<class Field>(std::string_view name, Field& field) {
                if (known || name != member.name) return;
                known = true;
                ReadMember(member, field);
                if constexpr (std::is_base_of_v<OpenRecord, T>) {
                    const bool remembersItsOwn = std::is_base_of_v<OpenRecord, Field> && !member.value.IsNull();
                    if (!remembersItsOwn && detail::ContainsNull(member.value))
                        record.membersWithNulls.push_back(member);
                }
            });
            if constexpr (std::is_base_of_v<OpenRecord, T>) {
                if (!known) record.extensionData.push_back(member);
            }
        }
    }

    template <class T>
    void ReadMember(const SaveValue::Member& member, T& field) const {
        try {
            Read(member.value, field);
        } catch (const InvalidDataError& error) {
            throw InvalidDataError(member.name + ": " + error.what());
        }
    }

    template <class T>
    void ReadMap(const SaveValue& value, T& map) const {
        if (mode != Mode::Legacy) map.clear();
        for (const SaveValue::Member& member : detail::MembersOf(value)) {
            if (!IsDropped<typename T::mapped_type>(member.value)) ReadMember(member, map[detail::KeyOf(member)]);
        }
    }

    template <class T>
    void ReadList(const SaveValue& value, T& list) const {
        using Item = T::value_type;
        if (mode != Mode::Legacy || !std::is_same_v<Item, int>) list.clear();
        for (const SaveValue& item : detail::ItemsOf(value)) {
            if (!IsDropped<Item>(item)) Read(item, list.emplace_back());
        }
    }

    Mode mode;
};

/// The value must be an object.
template <Record T>
T FromValue(const SaveValue& value, Mode mode = Mode::Usable) {
    detail::MembersOf(value);
    T record;
    Reader(mode).Read(value, record);
    return record;
}

/// Compact, with the members in the order of the table.
template <Record T>
std::string Write(const T& record) {
    return SaveJson::Write(ToValue(record));
}

template <Record T>
T Read(std::string_view json) {
    return FromValue<T>(SaveJson::Parse(json));
}

}  // namespace RecordJson
