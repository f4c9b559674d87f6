#pragma once

#include "engine/scene/Component.h"
#include "net/ads/Network.h"

class Label;
class Picture;

namespace ads {

/// The local network's full-screen ad: a card for an invented brand, with a countdown on real time.
class AdCard : public Component {
public:
    /// The countdown has run out.
    std::function<void()> onWatched;
    std::function<void()> onClosed;

    static AdCard& Open(bool rewarded);
    static bool IsAnyOpen();

private:
    void OnUpdate() override;

    void BuildFooter(Object& parent);
    void Close();

    bool rewarded = false;
    float duration = 0.f;  ///< s
    double endsAt = 0;     ///< s of real time
    Ref<Label> status;
    Ref<Picture> progress;
    Ref<Object> doneButton;
};

/// The local network's banner, as a root object that survives scene loads.
Object& BuildBanner(const BannerPlacement& placement);

}  // namespace ads
