/*
 * Compares the owner ids inside a record or an envelope with the owner of the loaded slot, and
 * that owner with the session's user. The Try functions look at the stored ids first and the
 * session last, and give the first refusal in `reason`. The Require functions compare the stored
 * ids alone and throw. Nothing is kept between calls.
 */
#include "game/playerdata/envelope/SaveOwnerGuard.h"

#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"

namespace SaveOwnerGuard {
namespace {

/// Empty when the session may use the slot.
std::string_view SessionRefusal(std::string_view slotOwner, std::string_view sessionUserId, bool allowProvisional) {
    // An account's slot needs that very account signed in; an empty session id is refused here,
    // because TryValidate has already ruled out an empty owner.
    if (!IsProvisionalSlot(slotOwner)) {
        return sessionUserId == slotOwner ? "" : "current session userId does not match the loaded slot owner";
    }
    if (!allowProvisional) return "provisional slots are not eligible for cloud persistence";
    return sessionUserId.empty() ? "" : "provisional slot cannot persist while an authenticated session is active";
}

}  // namespace

bool IsProvisionalSlot(std::string_view slotOwner) {
    return slotOwner.starts_with(kProvisionalPrefix);
}

bool TryValidate(std::string_view snapshotPlayerId, std::string_view profilePlayerId, std::string_view slotOwner,
                 std::string_view sessionUserId, bool allowProvisional, std::string& reason) {
    // This has to come first: an empty owner, empty ids and an empty session would all equal one
    // another and pass.
    if (slotOwner.empty()) {
        reason = "loaded slot owner is missing";
    } else if (snapshotPlayerId != slotOwner) {
        reason = "snapshot playerID does not match the loaded slot owner";
    } else if (profilePlayerId != slotOwner) {
        reason = "profile playerID does not match the loaded slot owner";
    } else {
        // Assigned on success too, which clears any text left in `reason` by an earlier call; the
        // result below depends on that.
        reason = SessionRefusal(slotOwner, sessionUserId, allowProvisional);
    }
    return reason.empty();
}

bool TryValidateEnvelope(const SaveEnvelopeV2& snapshot, std::string_view slotOwner, std::string_view sessionUserId,
                         std::string& reason, bool allowProvisional) {
    // The envelope names its owner a third time, outside the progress, where TryValidate does not
    // look.
    if (snapshot.ownerUserId != slotOwner) {
        reason = "envelope owner does not match the loaded slot owner";
        return false;
    }
    return TryValidate(snapshot.progress.playerID, snapshot.progress.profileData.playerID, slotOwner, sessionUserId,
                       allowProvisional, reason);
}

bool TryValidateDataForSlot(const ProgressRecord& data, std::string_view slotOwner, std::string_view sessionUserId,
                            std::string& reason) {
    return TryValidate(data.playerData.playerID, data.profileData.playerID, slotOwner, sessionUserId, true, reason);
}

void RequireDataMatchesSlot(const ProgressRecord& data, std::string_view slotOwner) {
    if (slotOwner.empty() || data.playerData.playerID != slotOwner || data.profileData.playerID != slotOwner) {
        throw InvalidDataError("Snapshot playerID does not match the selected save slot owner.");
    }
}

void RequireEnvelopeMatchesSlot(const SaveEnvelopeV2& snapshot, std::string_view slotOwner) {
    if (slotOwner.empty() || snapshot.ownerUserId != slotOwner || snapshot.progress.playerID != slotOwner ||
        snapshot.progress.profileData.playerID != slotOwner) {
        throw InvalidDataError("Envelope identity does not match the selected save slot owner.");
    }
}

}  // namespace SaveOwnerGuard
