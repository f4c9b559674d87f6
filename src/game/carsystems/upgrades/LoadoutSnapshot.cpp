/*
 * Converts a build to the nested tables sent between players and back. Writing uses fixed types,
 * while reading goes through AsText() and AsInt(), which accept several types because the table
 * comes from another client. Fields that are absent keep the defaults of an empty snapshot.
 */
#include "game/carsystems/upgrades/LoadoutSnapshot.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string AsText(const rooms::Value& value) {
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* number = value.As<std::int32_t>()) return std::to_string(*number);
    if (const auto* number = value.As<std::int64_t>()) return std::to_string(*number);
    if (const auto* flag = value.As<bool>()) return *flag ? "True" : "False";
    return "";
}

// Checked before rounding, since converting a number outside the range of int has no defined
// result. NaN and infinity fail as well.
bool InIntRange(double number) {
    return std::isfinite(number) && number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

/// Numbers of any width and digits in text become a level; anything else is 0.
int AsInt(const rooms::Value& value) {
    if (const auto* number = value.As<std::int32_t>()) return *number;
    if (const auto* number = value.As<std::uint8_t>()) return *number;
    if (const auto* number = value.As<std::int64_t>()) return InIntRange(double(*number)) ? int(*number) : 0;
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (const auto* number = value.As<float>()) return InIntRange(*number) ? int(std::lround(*number)) : 0;
    if (const auto* number = value.As<double>()) return InIntRange(*number) ? int(std::lround(*number)) : 0;
    if (const auto* text = value.As<std::string>()) {
        const std::string trimmed = Text::Trim(*text);
        // from_chars does not accept a leading plus, so it is stepped over here.
        const char* first = trimmed.data() + (trimmed.starts_with('+') ? 1 : 0);
        int parsed = 0;
        const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), parsed);
        // The whole trimmed text must be the number: " +7 " gives 7, but "7a" and an empty text
        // give 0.
        return error == std::errc() && end == trimmed.data() + trimmed.size() ? parsed : 0;
    }
    return 0;
}

const rooms::Value* Entry(const rooms::Table& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

rooms::Table LoadoutSnapshot::ToHashtable(const LoadoutSnapshot& snapshot) {
    rooms::Values slots;
    for (const auto& [slot, part] : snapshot.Slots) {
        slots.emplace_back(rooms::Table{{"s", slot}, {"d", part.defId}, {"l", std::int32_t{part.level}}});
    }
    return {{"ed", snapshot.EngineDefId}, {"el", std::int32_t{snapshot.EngineLevel}}, {"slots", std::move(slots)}};
}

LoadoutSnapshot LoadoutSnapshot::FromHashtable(const rooms::Table* table) {
    LoadoutSnapshot snapshot;
    if (!table) return snapshot;
    if (const rooms::Value* engine = Entry(*table, "ed")) snapshot.EngineDefId = AsText(*engine);
    if (const rooms::Value* level = Entry(*table, "el")) snapshot.EngineLevel = AsInt(*level);
    const rooms::Value* slots = Entry(*table, "slots");
    const auto* list = slots ? slots->As<rooms::Values>() : nullptr;
    if (!list) return snapshot;
    for (const rooms::Value& element : *list) {
        const auto* entry = element.As<rooms::Table>();
        // Slot and part are required; a missing level only reads as 0.
        if (!entry || !Entry(*entry, "s") || !Entry(*entry, "d")) continue;
        const std::string slot = AsText(*Entry(*entry, "s"));
        const std::string part = AsText(*Entry(*entry, "d"));
        const rooms::Value* level = Entry(*entry, "l");
        if (Text::IsBlank(slot) || Text::IsBlank(part)) continue;
        // For slot ids that differ only in case, the last entry's part wins under the first
        // entry's spelling.
        snapshot.Slots.insert_or_assign(slot, Part{part, level ? AsInt(*level) : 0});
    }
    return snapshot;
}
