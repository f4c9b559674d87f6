#pragma once

#include <set>

#include "net/ads/Network.h"

namespace ads {

/// Stands in for an ad network: it shows cards for invented brands, and talks to no server. Make it with
/// `std::make_shared`.
class LocalNetwork : public Network, public std::enable_shared_from_this<LocalNetwork> {
public:
    /// What a test wants to go wrong.
    struct Faults {
        bool startFails = false;
        bool startThrows = false;
        std::set<Format> noFill;
        bool showFails = false;
        bool showThrows = false;
    };

    Faults faults;
    Audience audience;

    void SetAudience(const Audience& newAudience) override { audience = newAudience; }
    void Start(const std::string& appKey, std::function<void(const StartReport&)> done) override;
    std::shared_ptr<Ad> NewAd(Format format, const std::string& unitId, BannerPlacement placement) override;
};

}  // namespace ads
