#pragma once

#include <vector>

#include "server/backend/api/Route.h"
#include "server/backend/store/ObjectStore.h"

namespace backend {

/// The calls under /v2/storage.
class StorageApi {
public:
    explicit StorageApi(Database& database) : objects(database) {}

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Read(const Call& call);
    nlohmann::json Write(const Call& call);
    nlohmann::json List(const Call& call);

    ObjectStore objects;
};

}  // namespace backend
