#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/backend/BackendLimits.h"
#include "server/backend/api/Route.h"

namespace backend {

class Database;
struct BackendOptions;

/// The server functions, called by id under /v2/rpc. Each takes a payload text and answers with JSON.
class FunctionApi {
public:
    FunctionApi(Database& database, const BackendOptions& options);

    void AddRoutes(std::vector<Route>& routes);

    /// The public half of the key that signs room tickets.
    const std::string& RoomTicketKey() const { return roomTicketKey; }

private:
    nlohmann::json Invoke(const Call& call);

    std::map<std::string, std::function<nlohmann::json(const Call&, const std::string& payload)>> functions;
    std::string roomTicketKey;
};

}  // namespace backend
