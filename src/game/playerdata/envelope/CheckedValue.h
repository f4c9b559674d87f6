#pragma once

#include <functional>
#include <initializer_list>

#include "game/playerdata/envelope/SaveValidator.h"
#include "game/playerdata/json/SaveValue.h"

/// A value of an envelope under validation, with the rules that many members share. A finding names it by its path,
/// which is only spelt out for a finding: a value refers to the one that holds it and to its name, which must outlive
/// it.
class CheckedValue {
public:
    using Check = std::function<void(const CheckedValue&)>;
    using Rule = void (CheckedValue::*)() const;

    /// The root, reported under `path`.
    CheckedValue(const SaveValue& value, std::string path, SaveValidationResult& result);

    /// Null when this value is.
    CheckedValue operator[](std::string_view member) const;
    /// The same value, reported under the path of `other`, or of its `member`.
    CheckedValue Named(const CheckedValue& other, std::string_view member = {}) const;
    std::string Path() const;

    bool IsNull() const { return value.IsNull(); }
    /// These read as zero or empty for a null.
    int64_t Integer() const;
    std::string_view String() const;

    /// Adds the finding "<path> <problem>" when `wrong`.
    void ReportIf(bool wrong, std::string_view problem) const;
    /// False, with a finding, for a null.
    bool RequirePresent() const;
    /// The same for a list or map, which must also keep to the size limit.
    bool RequireCollection() const;

    /// Visits every item of a list that is present.
    void ForEachItem(const Check& check) const;
    /// Like `ForEachItem`, but a null item is a finding instead.
    void ForEachEntry(const Check& check) const;
    void ForEachKey(const std::function<void(int, const CheckedValue&)>& check) const;
    void Apply(Rule rule, std::initializer_list<std::string_view> members) const;

    void RequiredText() const;
    void OptionalText() const;
    void NonNegative() const;
    void Finite() const;
    void FiniteNonNegative() const;
    void ZeroToOne() const;
    void IntSet() const;
    void NonNegativeIntSet() const;
    void TextSet() const;
    /// An empty text passes these three.
    void Hash() const;
    void UnsignedDecimal() const;
    void TimeStamp() const;
    /// For one id or a list of them.
    void InCatalogue(const std::optional<std::set<int>>& ids) const;

private:
    /// How the path follows from that of the holder.
    enum class Step { Member, Index, Key, Same };

    CheckedValue(const SaveValue& value, const CheckedValue& holder, Step step, std::string_view name = {},
                 size_t index = 0);

    float Float() const;
    void CheckIntSet(bool allowNegative) const;

    const SaveValue& value;
    const CheckedValue* holder = nullptr;  ///< none for the root
    Step step = Step::Same;
    std::string_view name;  ///< of the member or the key
    size_t index = 0;
    std::string rootPath;
    SaveValidationResult& result;
};
