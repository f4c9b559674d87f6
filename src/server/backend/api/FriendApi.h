#pragma once

#include <string>
#include <vector>

#include "server/backend/BackendLimits.h"
#include "server/backend/api/Route.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/FriendStore.h"

namespace backend {

/// The calls under /v2/friend. A caller sees and changes their own relations only, and learns nothing of the others'
/// but ids and account names.
class FriendApi {
public:
    FriendApi(Database& database, FriendLimits limits) : limits(limits), accounts(database), relations(database) {}

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Add(const Call& call);
    nlohmann::json Delete(const Call& call);
    nlohmann::json Block(const Call& call);
    nlohmann::json List(const Call& call);

    /// The ids of the query, each once. With `toChange`, refuses the caller's own id, an id of nobody, and more
    /// relations than a player may keep.
    std::vector<std::string> ReadIds(const Call& call, bool toChange);
    /// Refuses, with 429/8, the invitations that would take the caller's address past its share of the hour.
    void RequireInvitationsLeft(const Call& call, int invitations);
    void Invite(const std::string& userId, const std::string& otherId, std::int64_t nowTicks);

    FriendLimits limits;
    AccountStore accounts;
    FriendStore relations;
};

}  // namespace backend
