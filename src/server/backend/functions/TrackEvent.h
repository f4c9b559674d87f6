#pragma once

#include <string>

#include "server/backend/api/Route.h"

namespace backend {

class Database;

/// Stores a batch of economy events. The reply is always a verdict: `ok`, the `reason` when the batch was refused, and
/// how many of its events were `dropped` as unsound.
class TrackEvent {
public:
    /// Past `eventsPerMinute` of one user, a batch is refused with 400/3.
    TrackEvent(Database& database, std::size_t eventsPerMinute);

    nlohmann::json operator()(const Call& call, const std::string& payload) const;

private:
    Database& database;
    std::size_t eventsPerMinute;
};

}  // namespace backend
