/*
 * Each side of a relation has its own row, and the handlers here write the two together: an
 * invitation is sent on one side and received on the other, and accepting it makes both sides
 * friends. A block stands on the blocker's side, so Add and Delete look for one there before they
 * touch the other player's row. The ids of a call pass ReadIds first, which throws before any row
 * has changed. Add then also has to fit into what the caller's address may still send this hour.
 */
#include "server/backend/api/FriendApi.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"
#include "server/backend/api/LoginThrottle.h"

using nlohmann::json;

namespace backend {
namespace {

// The refusal in ReadIds spells this number out, so the two have to change together.
constexpr std::size_t kMostIdsACall = 100;
constexpr int kMostRelations = 500;
constexpr int kMostListed = 100;

// No parameter means no filter, which differs from state 0. The range is checked before the cast,
// so no number outside it becomes a FriendState.
std::optional<FriendState> ReadState(const Call& call) {
    const std::string text = call.Parameter("state");
    if (text.empty()) return std::nullopt;
    const auto state = ReadInteger(text);
    if (!state || *state < 0 || *state > 3) throw BackendError::Invalid("The state must be 0 to 3.");
    return static_cast<FriendState>(*state);
}

/// A cursor names the change of the last relation listed.
std::int64_t ReadCursor(const Call& call) {
    const std::string cursor = call.Parameter("cursor");
    if (cursor.empty()) return 0;
    // Text that is no base64url falls through to the same refusal as a decoded text that is no
    // number. 0 is kept for the first page, so a cursor has to be above it.
    const auto change = ReadInteger(Crypto::FromBase64Url(cursor).value_or(""));
    if (!change || *change <= 0) throw BackendError::Invalid("The cursor is not valid.");
    return *change;
}

}  // namespace

// The routes hold a plain pointer to this object, which must therefore stay where it is for as
// long as they are used.
void FriendApi::AddRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "/v2/friend", std::bind_front(&FriendApi::Add, this)});
    routes.push_back({"DELETE", "/v2/friend", std::bind_front(&FriendApi::Delete, this)});
    routes.push_back({"POST", "/v2/friend/block", std::bind_front(&FriendApi::Block, this)});
    routes.push_back({"GET", "/v2/friend", std::bind_front(&FriendApi::List, this)});
}

std::vector<std::string> FriendApi::ReadIds(const Call& call, bool toChange) {
    std::vector<std::string> ids;
    for (std::string& id : Text::Split(call.Parameter("ids"), ',')) {
        // "a,,b,a" gives a and b. The limit below counts what is left after that.
        if (!id.empty() && std::ranges::find(ids, id) == ids.end()) ids.push_back(std::move(id));
    }
    if (ids.empty() || ids.size() > kMostIdsACall) throw BackendError::Invalid("A call takes 1 to 100 ids.");
    // Delete stops here, so it also accepts an id that no account has any more.
    if (!toChange) return ids;
    if (std::ranges::find(ids, call.userId) != ids.end()) {
        throw BackendError::Invalid("A player cannot be their own friend.");
    }
    int added = 0;
    for (const std::string& id : ids) {
        if (!accounts.Find(id)) throw BackendError::NotFound(fmt::format("No player has the id {}.", id));
        const auto state = relations.StateOf(call.userId, id);
        // Ids already invited, befriended or blocked add nothing, so a player at the limit can
        // still block a friend. With 499 relations one new id passes, while two make 501 and
        // refuse the whole call.
        if (!state || state == FriendState::InvitationReceived) ++added;
    }
    if (added > 0 && relations.CountOf(call.userId) + added > kMostRelations) {
        throw BackendError::Invalid(fmt::format("A player keeps {} relations at most.", kMostRelations));
    }
    return ids;
}

void FriendApi::Invite(const std::string& userId, const std::string& otherId, std::int64_t nowTicks) {
    relations.Set(userId, otherId, FriendState::InvitationSent, nowTicks);
    relations.Set(otherId, userId, FriendState::InvitationReceived, nowTicks);
    // Trimmed after the new row is in, so that it counts among those kept. This bounds what many
    // senders can pile up on one player.
    relations.KeepNewestReceived(otherId, limits.receivedInvitationsKept);
}

void FriendApi::RequireInvitationsLeft(const Call& call, int invitations) {
    // Without this, an address past its share could not even accept an invitation.
    if (invitations == 0) return;
    const int allowed =
        IsLoopbackAddress(call.address) ? limits.loopbackInvitationsPerAddressHour : limits.invitationsPerAddressHour;
    // The hour slides with the call instead of starting on the clock. If 20 are allowed and 18
    // were sent, a call with two more passes and one with three is refused whole.
    const int sent = relations.InvitationsFrom(call.address, call.now.AddHours(-1).ticks);
    if (sent + invitations > allowed) {
        Log::Limited(Log::Level::Warning, "backend.invitations", 1,
                     "[Backend] Refused invitations from {}, which sent {} of its {} in the last hour.", call.address,
                     sent, allowed);
        throw BackendError::TooMany(
            fmt::format("This network has sent {} invitations in the last hour, the most it may.", sent));
    }
}

json FriendApi::Add(const Call& call) {
    const std::int64_t now = call.now.ticks;
    const std::vector<std::string> ids = ReadIds(call, true);
    // Only new invitations take from the address's share: accepting one, or asking again, never does.
    const int invitations = static_cast<int>(std::ranges::count_if(ids, [&](const std::string& id) {
        const auto state = relations.StateOf(call.userId, id);
        // The same condition decides in the loop below who is invited and noted against the
        // address. If the two drift apart, the share checked is no longer the share used.
        return (!state || state == FriendState::Blocked) && relations.StateOf(id, call.userId) != FriendState::Blocked;
    }));
    // Comes before the loop, so a refusal leaves every relation as it was.
    RequireInvitationsLeft(call, invitations);
    for (const std::string& id : ids) {
        // The other side's block holds, and the caller is not told of it.
        if (relations.StateOf(id, call.userId) == FriendState::Blocked) continue;
        const auto state = relations.StateOf(call.userId, id);
        // Adding a player whom the caller had blocked lifts that block and invites them afresh. An
        // invitation already sent, or an existing friendship, is left alone.
        if (!state || state == FriendState::Blocked) {
            Invite(call.userId, id, now);
            relations.NoteInvitationFrom(call.address, now);
        } else if (state == FriendState::InvitationReceived) {
            relations.Set(call.userId, id, FriendState::Friends, now);
            relations.Set(id, call.userId, FriendState::Friends, now);
        }
    }
    return json::object();
}

json FriendApi::Delete(const Call& call) {
    for (const std::string& id : ReadIds(call, false)) {
        // Whatever the caller's row says goes: this ends a friendship, withdraws or declines an
        // invitation, or lifts the caller's own block.
        relations.Remove(call.userId, id);
        // A block by the other player stays, or the blocked one could lift it by deleting the
        // relation.
        if (relations.StateOf(id, call.userId) != FriendState::Blocked) relations.Remove(id, call.userId);
    }
    return json::object();
}

json FriendApi::Block(const Call& call) {
    for (const std::string& id : ReadIds(call, true)) {
        // Add finds this row when the other player invites the caller, and passes over them.
        relations.Set(call.userId, id, FriendState::Blocked, call.now.ticks);
        relations.Remove(id, call.userId);
    }
    return json::object();
}

json FriendApi::List(const Call& call) {
    const auto state = ReadState(call);
    const int limit = call.Limit(kMostListed);
    // The one row beyond the limit only tells whether another page follows.
    std::vector<FriendRow> rows = relations.List(call.userId, state, ReadCursor(call), limit + 1);
    json answer = {{"friends", json::array()}};
    if (rows.size() > static_cast<std::size_t>(limit)) {
        // Dropped before the cursor is made, which has to name the last row sent: with a limit of
        // 100 and 101 rows found, that is the 100th. The last page carries no cursor.
        rows.pop_back();
        answer["cursor"] = Crypto::ToBase64Url(std::to_string(rows.back().change));
    }
    for (const FriendRow& row : rows) {
        answer["friends"].push_back({{"user", {{"id", row.otherId}, {"username", row.otherName}}},
                                     {"state", static_cast<int>(row.state)},
                                     {"update_time", DateTime{row.updateTicks}.ToIso()}});
    }
    return answer;
}

}  // namespace backend
