#pragma once

#include "game/playerdata/envelope/SaveEnvelopeV2.h"

/// The one text form of an envelope, and the hash of its progress. Failures throw InvalidDataError. Any thread.
namespace SaveCanonicalizer {

inline constexpr size_t kMaxJsonBytes = 2 * 1024 * 1024;

std::string SerializeCanonical(const SaveValue& value);
std::string SerializeEnvelope(const SaveEnvelopeV2& envelope);
std::string SerializeProgress(const PlayerProgressV2& progress);

/// Strict about the form, but does not check the content: that is for `SaveValidator`.
SaveEnvelopeV2 DeserializeEnvelope(std::string_view json);

std::string ComputeContentHash(const PlayerProgressV2& progress);
void RefreshContentHash(SaveEnvelopeV2& envelope);
/// Writes the progress of an envelope's tree, as `RecordJson::ToValue` gives it, in its canonical text once, and stamps
/// the hash of that text on the envelope and the tree. The tree's progress is that text from then on, so that
/// `SerializeCanonical(tree)` writes the very bytes that were hashed.
void StampContentHash(SaveEnvelopeV2& envelope, SaveValue& tree);
/// Puts the members outside the progress into the tree again, as they are in the envelope now.
void RefreshBookkeeping(const SaveEnvelopeV2& envelope, SaveValue& tree);
bool ContentHashMatches(const SaveEnvelopeV2& envelope);

}  // namespace SaveCanonicalizer
