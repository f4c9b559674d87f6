#pragma once

#include <vector>

#include "server/backend/BackendLimits.h"
#include "server/backend/api/Route.h"
#include "server/backend/store/DailyRewardPlaces.h"
#include "server/backend/store/ObjectStore.h"

namespace backend {

/// The calls under /v2/storage. A player's own seven-day reward progress, uploaded after a claim made without the
/// server, moves the server's record of it on as far as the days due allow.
class StorageApi {
public:
    StorageApi(Database& database, StorageQuota quota) : objects(database), rewardPlaces(database), quota(quota) {}

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Read(const Call& call);
    nlohmann::json Write(const Call& call);
    nlohmann::json List(const Call& call);

    ObjectStore objects;
    DailyRewardPlaces rewardPlaces;
    StorageQuota quota;
};

}  // namespace backend
