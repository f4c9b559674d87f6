#include "net/ads/LocalNetwork.h"

#include "engine/core/MainThread.h"
#include "engine/platform/Settings.h"
#include "net/ads/AdCard.h"

namespace ads {

namespace {

constexpr const char* kAdapterName = "skarvel.house.LocalAdapter";

/// Whether the player's settings let the stand-in fill an ad of this format. There is no real ad network here, so by
/// default it answers like one that has no ad, except for the rewarded ads that the player asks for.
bool SettingsFill(Format format) {
    const std::string& choice = Settings::Current().standInAds;
    if (choice == "all") return true;
    return choice != "none" && format == Format::Rewarded;
}

class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(std::shared_ptr<const LocalNetwork> network, Format format, BannerPlacement placement)
        : network(std::move(network)), format(format), placement(placement) {}

    ~LocalAd() override { LocalAd::Hide(); }

    void Load() override {
        Later([this] {
            ready = SettingsFill(format) && !network->faults.noFill.contains(format);
            if (ready) return Raise(onLoaded);
            Raise(onLoadFailed, "No fill");
        });
    }

    bool IsReady() const override { return ready; }

    void Show() override {
        if (network->faults.showThrows) throw std::runtime_error("The ad could not be shown.");
        if (!ready || network->faults.showFails || (format != Format::Banner && AdCard::IsAnyOpen())) {
            return Later([this] { Raise(onShowFailed, "The ad cannot be shown now"); });
        }
        if (format == Format::Banner) {
            if (!picture) picture = BuildBanner(placement);
        } else {
            OpenCard();
        }
        Later([this] { Raise(onPaid, 0.0, "USD"); });
    }

    void Hide() override {
        if (picture) picture->Destroy();
    }

    std::string AdapterName() const override { return kAdapterName; }

private:
    void OpenCard() {
        ready = false;
        AdCard& card = AdCard::Open(format == Format::Rewarded);
        picture = card.GetObject();
        card.onWatched = [this] {
            if (format == Format::Rewarded) Later([this] { Raise(onRewarded, "reward", 1.0); });
        };
        card.onClosed = [this] { Later([this] { Raise(onClosed); }); };
        Later([this] { Raise(onOpened); });
    }

    /// Runs `event` in the next frame, if this ad is still wanted, and keeps it in memory until that has returned.
    void Later(std::function<void()> event) {
        MainThread::PostAfter(0, [weak = weak_from_this(), event] {
            if (const auto self = weak.lock()) event();
        });
    }

    static void Raise(const auto& listener, const auto&... arguments) {
        if (listener) listener(arguments...);
    }

    std::shared_ptr<const LocalNetwork> network;
    Format format;
    BannerPlacement placement;
    Ref<Object> picture;
    bool ready = false;
};

}  // namespace

void LocalNetwork::Start(const std::string&, std::function<void(const StartReport&)> done) {
    if (faults.startThrows) throw std::runtime_error("The network could not be started.");
    const StartReport report{.error = faults.startFails ? "The network did not answer" : "",
                             .partners = {{kAdapterName, {Partner::State::Ready, "The game's own cards"}}}};
    MainThread::PostAfter(0, [done, report] { done(report); });
}

std::shared_ptr<Ad> LocalNetwork::NewAd(Format format, const std::string&, BannerPlacement placement) {
    return std::make_shared<LocalAd>(shared_from_this(), format, placement);
}

}  // namespace ads
