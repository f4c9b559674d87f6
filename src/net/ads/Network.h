#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

/// What the game needs of an ad network. Any call may throw; every answer and event comes in a later frame.
namespace ads {

enum class Format { Rewarded, Interstitial, Banner, AppOpen };

/// Who is watching, as far as the law makes the game say so.
struct Audience {
    std::vector<std::string> testDevices;
    std::optional<bool> childDirected;
    std::optional<bool> underAgeOfConsent;
    std::string maxContentRating;  ///< "G", "PG", "T" or "MA"; empty for no limit
};

/// A partner network that may fill a request in this one's place.
struct Partner {
    enum class State { NotReady, Ready, Loading };

    State state = State::NotReady;
    std::string description;
};

struct StartReport {
    std::string error;  ///< empty when the network has started
    std::map<std::string, Partner> partners;
};

struct BannerPlacement {
    std::optional<Vec2> size;  ///< in a phone's points; none for the screen's whole width
    Vec2 anchor{0.5f, 0.f};    ///< fractions of the screen, from its bottom left corner
};

/// One slot for an ad. Destroying it takes the ad off the screen and ends its events; it may be let go inside one.
class Ad {
public:
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void()> onOpened;
    std::function<void(const std::string& error)> onShowFailed;
    std::function<void(const std::string& type, double amount)> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onClicked;
    std::function<void(double micros, const std::string& currency)> onPaid;

    virtual ~Ad() = default;

    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;

    /// For a banner.
    virtual void Hide() = 0;

    /// The adapter of the partner that filled it; empty when unknown.
    virtual std::string AdapterName() const = 0;
};

class Network {
public:
    virtual ~Network() = default;

    virtual void SetAudience(const Audience& audience) = 0;
    virtual void Start(const std::string& appKey, std::function<void(const StartReport&)> done) = 0;
    virtual std::shared_ptr<Ad> NewAd(Format format, const std::string& unitId, BannerPlacement placement = {}) = 0;
};

}  // namespace ads
