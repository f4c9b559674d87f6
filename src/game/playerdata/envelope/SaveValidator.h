#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

struct SaveEnvelopeV2;
struct SaveValue;

struct SaveValidationResult {
    std::vector<std::string> errors;  ///< each names its member by path

    bool IsValid() const { return errors.empty(); }
    void Add(std::string error) { errors.push_back(std::move(error)); }
    /// "Valid", or the errors joined by "; ".
    std::string ToString() const;
};

/// The catalogue ids that a caller accepts. Without a set, any id passes.
struct SaveValidationContext {
    std::optional<std::set<int>> validCarIds;
    std::optional<std::set<int>> validPlateIds;
};

namespace SaveValidator {

/// Finds everything that is structurally wrong with an envelope, its content hash included. Never throws.
SaveValidationResult Validate(const SaveEnvelopeV2& envelope, const SaveValidationContext& context = {});

/// The same for an envelope about to be written, on its tree as `RecordJson::ToValue` gives it, except the content
/// hash, which the writer computes from this tree.
SaveValidationResult ValidateBeforeHashing(const SaveValue& tree, const SaveEnvelopeV2& envelope);

/// Only the members outside the progress, the content hash's form included.
SaveValidationResult ValidateBookkeeping(const SaveValue& tree, const SaveEnvelopeV2& envelope);

}  // namespace SaveValidator
