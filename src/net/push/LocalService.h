#pragma once

#include <set>

#include "net/push/Service.h"

namespace push {

/// Stands in for a push service: it passes on the messages that the platform hands it, and talks to no server.
class LocalService : public Service, public Referable {
public:
    /// What a test wants to go wrong; empty for nothing.
    std::string missing;
    std::string error;

    std::set<std::string> topics;

    LocalService();

    Task<std::string> CheckAvailability() override;
    Task<std::string> FetchToken() override;
    Task<> SetSubscribed(std::string topic, bool subscribed) override;

private:
    std::string token;
};

}  // namespace push
