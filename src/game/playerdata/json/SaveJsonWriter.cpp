/*
 * Turns a SaveValue tree into JSON text by walking it once and appending to a single string. Both
 * public functions share that walk. The canonical one also sorts the members of each object, and
 * the items of those lists whose member name stands in a fixed table, so that a change of order
 * alone does not change the text. Lists are sorted as text: the items are written first, then cut
 * out and put back in order, which means that everything inside an item is already canonical when
 * it is compared.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "game/playerdata/json/FloatDigits.h"
#include "game/playerdata/json/SaveJson.h"

namespace {

/// A list whose order means nothing. Its items sort by these members, then by their whole text.
struct UnorderedList {
    std::string_view name;
    std::string_view firstKey;
    std::string_view secondKey;
};

/// An item of an unordered list, written at `start` in the text.
struct ListEntry {
    size_t start;
    size_t size;
    std::optional<std::string> key;  ///< none when the item sorts by its text alone
};

// A list is matched by its member name alone, at any depth and under any parent. An entry without
// keys sorts its items by their text. A name that is not here keeps the order it was given, and
// adding or removing one changes the canonical text of the saves that hold such a list.
constexpr UnorderedList kUnorderedLists[] = {
    {"appliedMutationIds"},
    {"topMedals"},
    {"plates"},
    {"unlockedCars"},
    {"claimedLevels"},
    {"ramadanClaimedDays"},
    {"ownedPlates"},
    {"_data", "key"},
    {"cars", "carId"},
    {"rims", "rimCategory", "rimId"},
    {"stages", "stageId"},
    {"owned", "defId", "level"},
    {"equipped", "slotId", "defId"},
    {"marketOffers", "offerId"},
};

enum class Order { AsGiven, Canonical };

class Writer {
public:
    // `holder` is the member name to assume for the outermost value, which has no parent here to
    // supply one.
    static std::string TextOf(const SaveValue& value, Order order, std::string_view holder = {}) {
        Writer writer(order);
        writer.Write(value, holder);
        // A member is not moved by a plain return, so without the move the whole text would be
        // copied.
        return std::move(writer.text);
    }

private:
    explicit Writer(Order order) : order(order) {}

    /// `name` is the member that holds the value, if any.
    void Write(const SaveValue& value, std::string_view name) {
        const SaveValue::Array* items = value.As<SaveValue::Array>();
        if (items && order == Order::Canonical) {
            // A list directly inside another list arrives with an empty name, matches no entry and
            // keeps its order.
            const UnorderedList* list = std::ranges::find(kUnorderedLists, name, &UnorderedList::name);
            if (list != std::end(kUnorderedLists)) return WriteSorted(*items, *list);
        }
        std::visit([this](const auto& content) { Write(content); }, value.content);
    }

    void Write(std::monostate) { text += "null"; }
    void Write(bool value) { text += value ? "true" : "false"; }
    void Write(int64_t value) { text += fmt::format_int(value).c_str(); }
    void Write(const SaveValue::Verbatim& value) { text += value.text; }
    void Write(float value) { WriteFraction(value, 7, 9); }
    // 17 significant digits tell any two doubles apart, as 9 do for floats, so the second attempt
    // needs no check. 0.1 passes with 15 digits as 0.1, but 0.1 + 0.2 reads back from 0.3 as
    // another value and is written as 0.30000000000000004.
    void Write(double value) { WriteFraction(value, 15, 17); }

    /// The usual number of digits when they read back as the same value, else the full number. Not the shortest form:
    /// stored hashes depend on these digits.
    template <class Number>
    void WriteFraction(Number value, int usualDigits, int fullDigits) {
        // JSON has no number for these, so they become quoted strings. The explicit std::string
        // matters: a bare literal would convert to bool and pick that overload, writing true.
        if (std::isnan(value)) return Write(std::string("NaN"));
        if (std::isinf(value)) return Write(std::string(value > 0 ? "Infinity" : "-Infinity"));
        // Negative zero equals 0 too, so it loses its sign here.
        if (value == 0) {
            text += "0.0";
            return;
        }
        const auto general = [&](char* first, char* last, int precision) {
            if constexpr (std::is_same_v<Number, float>)
                return FloatDigits::ToGeneral(first, last, value, precision);
            else
                return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
        };
        char digits[32];
        char* end = general(digits, std::end(digits), usualDigits);
        // The text is read as a double even for a float, then narrowed for the comparison. The
        // start value of 0 matters for the largest doubles: their 15 digits can round up beyond
        // the range, from_chars then leaves 0 in place, and the mismatch leads to the full digits.
        double readBack = 0;
        std::from_chars(digits, end, readBack);
        if (static_cast<Number>(readBack) != value) end = general(digits, std::end(digits), fullDigits);
        // This must precede the search below, which looks for a capital E. Otherwise 1e+20 would
        // get a stray .0 at its end.
        std::replace(digits, end, 'e', 'E');
        text.append(digits, end);
        // Keeps a whole value recognisable as a fraction: 5 becomes 5.0, while 1E+20 stays as it
        // is.
        if (std::none_of(digits, end, [](char c) { return c == '.' || c == 'E'; })) text += ".0";
    }

    /// Bytes that are not UTF-8 become U+FFFD, so that no name can make a save unreadable.
    void Write(const std::string& value) {
        // The parameter is unsigned so that bytes from 0x80 up do not turn negative and pass for
        // control characters.
        const auto isPlain = [](unsigned char c) { return c >= ' ' && c < 0x80 && c != '"' && c != '\\'; };
        text += '"';
        if (std::ranges::all_of(value, isPlain)) {
            text += value;
        } else {
            for (std::string_view rest = value; !rest.empty();) WriteCharacter(Text::TakeCodePoint(rest));
        }
        text += '"';
    }

    void WriteCharacter(char32_t character) {
        // The two strings run in step: a tab is at index 3 of the first, and index 3 of the second
        // holds its letter t. Change them together.
        constexpr std::u32string_view kEscaped = U"\"\\\b\t\n\f\r";
        constexpr std::string_view kEscapeLetters = "\"\\btnfr";
        constexpr std::u32string_view kLineBreaks = U"\u0085\u2028\u2029";
        if (const size_t escape = kEscaped.find(character); escape != kEscaped.npos) {
            text += {'\\', kEscapeLetters[escape]};
        } else if (character < ' ' || kLineBreaks.find(character) != kLineBreaks.npos) {
            text += fmt::format("\\u{:04x}", static_cast<unsigned>(character));
        } else {
            Text::Append(text, character);
        }
    }

    void Write(const SaveValue::Array& items) {
        WriteList('[', items, ']', [this](const SaveValue& item) { Write(item, {}); });
    }

    void Write(const SaveValue::Members& members) {
        WriteObject(members, [](std::string_view, std::string_view) {});
    }

    /// `written` sees the name and the text of each member.
    void WriteObject(const SaveValue::Members& members, auto&& written) {
        // Each depth keeps its list of members, so that an object costs no allocation.
        if (orderedAtDepth.size() <= depth) orderedAtDepth.resize(depth + 1);
        // A nested object may enlarge the deque while this reference is in use. Growth at the end
        // of a deque leaves references to its elements valid, which a vector would not.
        std::vector<const SaveValue::Member*>& ordered = orderedAtDepth[depth];
        ordered.clear();
        for (const SaveValue::Member& member : members) ordered.push_back(&member);
        if (order == Order::Canonical) std::ranges::sort(ordered, Text::Utf16Less, &SaveValue::Member::name);
        // Nested objects must take the next list, or they would clear the one being walked here.
        ++depth;
        WriteList('{', ordered, '}', [&](const SaveValue::Member* member) {
            Write(member->name);
            text += ':';
            const size_t start = text.size();
            Write(member->value, member->name);
            // The view starts after the colon and points into `text`, so it holds only during the
            // call. A callback that wants to keep it must copy it.
            written(member->name, std::string_view(text).substr(start));
        });
        --depth;
    }

    /// Writes the items in place, then puts their texts in order.
    void WriteSorted(const SaveValue::Array& items, const UnorderedList& list) {
        std::vector<ListEntry> entries;
        entries.reserve(items.size());
        const size_t begin = text.size();
        for (const SaveValue& item : items) entries.push_back(WriteEntry(item, list));
        // The items stand back to back here, without commas, and only the sizes in `entries` tell
        // them apart. The copy is needed because `text` is cut back and refilled from it.
        const std::string written = text.substr(begin);
        const auto textOf = [&](const ListEntry& entry) {
            // `start` counts from the beginning of `text`, the copy from `begin`.
            return std::string_view(written).substr(entry.start - begin, entry.size);
        };
        const auto keyOf = [&](const ListEntry& entry) {
            return entry.key ? std::string_view(*entry.key) : textOf(entry);
        };
        std::ranges::sort(entries, [&](const ListEntry& a, const ListEntry& b) {
            const std::string_view keyA = keyOf(a);
            const std::string_view keyB = keyOf(b);
            // Items with equal keys are ordered by their whole text, so their given order does not
            // show in the result. Items that still tie are identical, and their order makes no
            // difference.
            return keyA != keyB ? Text::Utf16Less(keyA, keyB) : Text::Utf16Less(textOf(a), textOf(b));
        });
        text.resize(begin);
        WriteList('[', entries, ']', [&](const ListEntry& entry) { text += textOf(entry); });
    }

    /// An item sorts by its whole text unless it is an object of a keyed list.
    ListEntry WriteEntry(const SaveValue& item, const UnorderedList& list) {
        const size_t start = text.size();
        const SaveValue::Members* members = item.As<SaveValue::Members>();
        if (!members || list.firstKey.empty()) {
            Write(item, {});
            return {start, text.size() - start, std::nullopt};
        }
        std::string first;
        std::string second;
        // The keys are the JSON text of the members, so numbers compare as text and 10 comes
        // before 9. A member that is missing leaves its part of the key empty.
        WriteObject(*members, [&](std::string_view name, std::string_view valueText) {
            if (name == list.firstKey) first = valueText;
            if (name == list.secondKey) second = valueText;
        });
        // An item of "rims" with rimCategory 2 and rimId 7 gets the key 2|7.
        if (!list.secondKey.empty()) first += '|' + second;
        return {start, text.size() - start, std::move(first)};
    }

    void WriteList(char opening, const auto& items, char closing, auto&& writeItem) {
        text += opening;
        for (const auto& item : items) {
            // The first item is known by its address, so `items` must be contiguous and yield
            // references to its own elements.
            if (&item != items.data()) text += ',';
            writeItem(item);
        }
        text += closing;
    }

    Order order;
    std::string text;
    std::deque<std::vector<const SaveValue::Member*>> orderedAtDepth;  ///< a deque, which keeps them in place
    // How many objects are open around the current position, and so the index of the next free
    // list in `orderedAtDepth`.
    size_t depth = 0;
};

}  // namespace

std::string SaveJson::Write(const SaveValue& value) {
    return Writer::TextOf(value, Order::AsGiven);
}

// Given a bare array and the holder "plates", this sorts it as it would inside its parent. With an
// empty holder the outermost array keeps its order, while named lists within it are still sorted.
std::string SaveJson::WriteCanonical(const SaveValue& value, std::string_view holder) {
    return Writer::TextOf(value, Order::Canonical, holder);
}
