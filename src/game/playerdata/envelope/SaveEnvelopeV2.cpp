/*
 * Finds a null progress by its name among membersWithNulls, and parses the digits of
 * progressVersion on each call.
 */
#include "game/playerdata/envelope/SaveEnvelopeV2.h"

#include "engine/core/Format.h"

bool SaveEnvelopeV2::HasProgress() const {
    return std::ranges::find(membersWithNulls, "progress", &SaveValue::Member::name) == membersWithNulls.end();
}

std::optional<uint64_t> SaveEnvelopeV2::ProgressVersionNumber() const {
    return Format::ParseDigits(progressVersion);
}
