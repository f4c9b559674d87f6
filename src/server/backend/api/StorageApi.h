#pragma once

#include <vector>

#include "server/backend/BackendLimits.h"
#include "server/backend/api/Route.h"
#include "server/backend/store/ObjectStore.h"

namespace backend {

/// The calls under /v2/storage.
class StorageApi {
public:
    StorageApi(Database& database, StorageQuota quota) : objects(database), quota(quota) {}

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Read(const Call& call);
    nlohmann::json Write(const Call& call);
    nlohmann::json List(const Call& call);

    ObjectStore objects;
    StorageQuota quota;
};

}  // namespace backend
