#pragma once

#include <string>
#include <string_view>

struct ProgressRecord;
struct SaveEnvelopeV2;

/// Progress is only ever stored under the account that it names, and an account's progress only moves while that
/// account is signed in. The session user id is empty when nobody is. On a refusal, `reason` says why.
namespace SaveOwnerGuard {

inline constexpr std::string_view kProvisionalPrefix = "provisional-";

bool IsProvisionalSlot(std::string_view slotOwner);

bool TryValidate(std::string_view snapshotPlayerId, std::string_view profilePlayerId, std::string_view slotOwner,
                 std::string_view sessionUserId, bool allowProvisional, std::string& reason);

bool TryValidateEnvelope(const SaveEnvelopeV2& snapshot, std::string_view slotOwner, std::string_view sessionUserId,
                         std::string& reason, bool allowProvisional = false);

/// The provisional slot passes while nobody is signed in.
bool TryValidateDataForSlot(const ProgressRecord& data, std::string_view slotOwner, std::string_view sessionUserId,
                            std::string& reason);

/// These two do not look at the session, and throw InvalidDataError.
void RequireDataMatchesSlot(const ProgressRecord& data, std::string_view slotOwner);
void RequireEnvelopeMatchesSlot(const SaveEnvelopeV2& snapshot, std::string_view slotOwner);

}  // namespace SaveOwnerGuard
