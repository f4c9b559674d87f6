#pragma once

#include <memory>

namespace ads {
class LocalConsent;
class LocalNetwork;
}  // namespace ads

namespace push {
class LocalService;
}

/// The stand-ins for the ad networks, the consent service and the push service in this run of the game.
struct LocalProviders {
    std::shared_ptr<ads::LocalNetwork> mediatedAds;
    std::shared_ptr<ads::LocalNetwork> secondAds;
    std::shared_ptr<ads::LocalConsent> consent;
    std::shared_ptr<push::LocalService> push;

    LocalProviders();

    static LocalProviders& Get();
};
