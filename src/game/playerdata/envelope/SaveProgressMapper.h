#pragma once

#include "game/playerdata/envelope/SaveEnvelopeV2.h"

/// Converts between the record in memory and the envelope that stores it.
namespace SaveProgressMapper {

/// Carries over the identity, the cloud bookkeeping and the unknown members of `previous`, and stamps the hash.
SaveEnvelopeV2 ToEnvelope(const ProgressRecord& data, const std::string& ownerUserId, const std::string& accountKind,
                          const std::string& installId, const SaveEnvelopeV2* previous = nullptr);
/// The same without the hash, for a writer that computes it from the text it writes.
SaveEnvelopeV2 ToUnhashedEnvelope(const ProgressRecord& data, const std::string& ownerUserId,
                                  const std::string& accountKind, const std::string& installId,
                                  const SaveEnvelopeV2* previous = nullptr);

/// Sets come out in their canonical order, and without null entries. Throws InvalidDataError.
ProgressRecord ToData(const SaveEnvelopeV2& envelope, const std::string& localEmail);

/// Sets the owner, drops repeats from the sets, and makes the current car owned and selected.
void Normalize(PlayerProgressV2& progress, const std::string& ownerUserId);

/// The first occurrence of each value, in order.
std::vector<int> NormalizeSet(const std::vector<int>& values);

}  // namespace SaveProgressMapper
