/*
 * Checks values of a save tree and adds what is wrong to one SaveValidationResult, which every
 * value reached from the same root shares. A child value keeps a pointer to its holder, and Path
 * follows those pointers back to the root when a finding needs its name. Rules report and carry
 * on, so one pass can gather many findings. Integer, Float and String read a null as zero or
 * empty, so a rule that must refuse null asks RequirePresent first.
 */
#include "game/playerdata/envelope/CheckedValue.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Crypto.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"

namespace {

constexpr size_t kMaxTextLength = 4096;
constexpr size_t kMaxCollectionSize = 10'000;
constexpr size_t kHashLength = 64;

// Stands in for a missing member. A CheckedValue keeps a reference to its value, so this has to
// outlive them all, as a local would not.
const SaveValue kNull;

bool IsTooLong(std::string_view text) {
    // UTF-8 text never has more UTF-16 units than bytes, so the full count is needed only past
    // 4096 bytes. 3000 two-byte letters fill 6000 bytes but count as 3000 and pass.
    return text.size() > kMaxTextLength && Text::Utf16Length(text) > kMaxTextLength;
}

}  // namespace

CheckedValue::CheckedValue(const SaveValue& value, std::string path, SaveValidationResult& result)
    : value(value), rootPath(std::move(path)), result(result) {}

CheckedValue::CheckedValue(const SaveValue& value, const CheckedValue& holder, Step step, std::string_view name,
                           size_t index)
    : value(value), holder(&holder), step(step), name(name), index(index), result(holder.result) {}

CheckedValue CheckedValue::operator[](std::string_view member) const {
    const SaveValue* child = value.Find(member);
    return {child ? *child : kNull, *this, Step::Member, member};
}

// The new value points at `other` and not at this one, so it may be made from a temporary such as
// `decals["_data"]`.
CheckedValue CheckedValue::Named(const CheckedValue& other, std::string_view member) const {
    return {value, other, member.empty() ? Step::Same : Step::Member, member};
}

std::string CheckedValue::Path() const {
    if (!holder) return rootPath;
    std::string path = holder->Path();
    switch (step) {
        // Under a root with an empty path the name stands alone, which gives progress.coins
        // without a leading dot.
        case Step::Member: return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
        case Step::Index: return fmt::format("{}[{}]", path, index);
        case Step::Key: return fmt::format("{}[{}]", path, name);
        case Step::Same: break;
    }
    return path;
}

int64_t CheckedValue::Integer() const {
    return value.As<int64_t>() ? *value.As<int64_t>() : 0;
}

float CheckedValue::Float() const {
    return value.As<float>() ? *value.As<float>() : 0.f;
}

std::string_view CheckedValue::String() const {
    return value.As<std::string>() ? *value.As<std::string>() : std::string_view();
}

void CheckedValue::ReportIf(bool wrong, std::string_view problem) const {
    if (wrong) result.Add(fmt::format("{} {}", Path(), problem));
}

bool CheckedValue::RequirePresent() const {
    ReportIf(IsNull(), "is null");
    return !IsNull();
}

bool CheckedValue::RequireCollection() const {
    const auto* items = value.As<SaveValue::Array>();
    const auto* members = value.As<SaveValue::Members>();
    const size_t size = (items ? items->size() : 0) + (members ? members->size() : 0);
    // Too large a size is a finding but does not stop the visit; only a null returns false.
    ReportIf(size > kMaxCollectionSize, "exceeds the collection limit");
    return RequirePresent();
}

void CheckedValue::ForEachItem(const Check& check) const {
    if (!RequireCollection()) return;
    size_t index = 0;
    for (const SaveValue& item : *value.As<SaveValue::Array>())
        check(CheckedValue(item, *this, Step::Index, {}, index++));
}

void CheckedValue::ForEachEntry(const Check& check) const {
    ForEachItem([&](const CheckedValue& entry) {
        if (entry.RequirePresent()) check(entry);
    });
}

void CheckedValue::ForEachKey(const std::function<void(int, const CheckedValue&)>& check) const {
    if (!RequireCollection()) return;
    for (const auto& [key, entry] : *value.As<SaveValue::Members>()) {
        // The keys must read as ints, since std::stoi throws otherwise.
        check(std::stoi(key), CheckedValue(entry, *this, Step::Key, key));
    }
}

void CheckedValue::Apply(Rule rule, std::initializer_list<std::string_view> members) const {
    for (std::string_view member : members) ((*this)[member].*rule)();
}

void CheckedValue::RequiredText() const {
    const bool blank = Text::IsBlank(String());
    ReportIf(blank, "is empty");
    ReportIf(!blank && IsTooLong(String()), "is too long");
}

void CheckedValue::OptionalText() const {
    if (RequirePresent()) ReportIf(IsTooLong(String()), "is too long");
}

void CheckedValue::NonNegative() const {
    ReportIf(Integer() < 0, "is negative");
}

void CheckedValue::Finite() const {
    ReportIf(!std::isfinite(Float()), "is not finite");
}

void CheckedValue::FiniteNonNegative() const {
    Finite();
    ReportIf(Float() < 0, "is negative");
}

void CheckedValue::ZeroToOne() const {
    Finite();
    // Comparisons with NaN are false, so NaN gets the finding of Finite alone, while infinity gets
    // both.
    ReportIf(Float() < 0 || Float() > 1, "is outside the allowed range");
}

void CheckedValue::IntSet() const {
    CheckIntSet(true);
}

void CheckedValue::NonNegativeIntSet() const {
    CheckIntSet(false);
}

void CheckedValue::CheckIntSet(bool allowNegative) const {
    std::set<int64_t> seen;
    ForEachItem([&](const CheckedValue& item) {
        ReportIf(!allowNegative && item.Integer() < 0, "contains a negative value");
        // The finding names the whole set, not the item. A null item reads as 0, so it clashes
        // with a real 0.
        ReportIf(!seen.insert(item.Integer()).second, "contains duplicates");
    });
}

void CheckedValue::TextSet() const {
    std::set<std::string_view> seen;
    ForEachItem([&](const CheckedValue& item) {
        item.RequiredText();
        // An empty item already has its own finding, so two of them are not reported as duplicates
        // too.
        ReportIf(!item.String().empty() && !seen.insert(item.String()).second, "contains duplicates");
    });
}

void CheckedValue::Hash() const {
    if (String().empty()) return;
    ReportIf(String().size() != kHashLength || !Crypto::FromHex(String()), "is not a SHA-256 hex digest");
}

void CheckedValue::UnsignedDecimal() const {
    if (String().empty()) return;
    const std::optional<uint64_t> number = Format::ParseDigits(String());
    // Writing the number back refuses any second spelling of it: 007 would come back as 7.
    ReportIf(!number || std::to_string(*number) != String(), "is not a canonical unsigned decimal string");
}

void CheckedValue::TimeStamp() const {
    ReportIf(!String().empty() && !DateTime::Parse(String()), "is not an ISO 8601 timestamp");
}

void CheckedValue::InCatalogue(const std::optional<std::set<int>>& ids) const {
    if (!ids || IsNull()) return;
    if (const auto* items = value.As<SaveValue::Array>()) {
        // Step::Same keeps the index out of the path, so an unknown ID is reported against the
        // list itself.
        for (const SaveValue& item : *items) CheckedValue(item, *this, Step::Same).InCatalogue(ids);
    } else {
        ReportIf(!ids->contains(static_cast<int>(Integer())), fmt::format("contains unknown catalog ID {}", Integer()));
    }
}
