/*
 * Keeps typed values in a run-local map and moves them to and from a JSON object on disk. `Load`
 * replaces the whole store, the getters and setters touch only the map, and `Save` writes it back
 * when `changed` is set. Before `Load` has named a file, changes stay in memory and `Save` reports
 * success without writing.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Files.h"

namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    std::filesystem::path file;
    Values values;
    bool changed = false;
};

RunLocal<Store> store;

// Nothing is converted: an entry that holds the int 1 gives `GetFloat` its fallback, because
// `get_if` yields null for another alternative.
template <class T>
T Get(std::string_view key, T fallback) {
    const auto entry = store->values.find(key);
    const T* value = entry != store->values.end() ? std::get_if<T>(&entry->second) : nullptr;
    return value ? *value : fallback;
}

void Set(std::string_view key, Value value) {
    const auto entry = store->values.find(key);
    // Variants compare their type first, so 1 and 1.f count as different and the entry changes
    // type.
    if (entry != store->values.end() && entry->second == value) return;
    store->values.insert_or_assign(std::string(key), std::move(value));
    store->changed = true;
}

std::optional<Values> Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so fails
    // the next test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return {};
    Values values;
    for (const auto& [key, value] : json.items()) {
        // Integers and floats stay apart across a save, since a float of 2 is written as 2.0.
        // Null, booleans, arrays and nested objects are dropped.
        if (value.is_number_integer()) values[key] = value.get<int>();
        if (value.is_number_float()) values[key] = value.get<float>();
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

std::string Serialize(const Values& values) {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& content) { json[key] = content; }, value);
    // Invalid UTF-8 in a string is replaced, where the default handler would throw out of `Save`.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const float value = Get(key, fallback);
    return std::isfinite(value) ? value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

bool Preferences::Has(std::string_view key) {
    return store->values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::AddToInt(std::string_view key, int amount) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, so 2147483640 + 100 gives 2147483740 and is then clamped to
    // 2147483647.
    SetInt(key, static_cast<int>(std::clamp<int64_t>(int64_t{GetInt(key)} + amount, Limits::min(), Limits::max())));
}

void Preferences::Delete(std::string_view key) {
    if (store->values.erase(std::string(key)) > 0) store->changed = true;
}

void Preferences::DeleteAll() {
    store->values.clear();
    store->changed = true;
}

bool Preferences::Save() {
    if (!store->changed || store->file.empty()) return true;
    try {
        files::WriteAtomically(store->file, Serialize(store->values));
        store->changed = false;
        return true;
    } catch (const FileError& error) {
        Log::Error("[Preferences] {}", error.what());
        return false;
    }
}

void Preferences::Load(const std::filesystem::path& file) {
    std::optional<Values> values;
    try {
        values = Parse(files::ReadIfPresent(file).value_or("{}"));
    } catch (const FileError& error) {
        // Any other read error leaves the current store untouched. A folder leaves `values` empty,
        // so it is set aside below like a broken file.
        if (!error.IsFolder()) throw;
        Log::Warning("[Preferences] {}", error.what());
    }
    if (!values) {
        Log::Warning("[Preferences] The file is broken. Using the defaults, and keeping it as {}.broken",
                     file.string());
        Log::Guard("Preferences", [&] { files::SetAside(file); });
    }
    // The new store starts with `changed` false, so unsaved changes to the previous one are
    // dropped.
    store = {file, std::move(values).value_or(Values())};
}
