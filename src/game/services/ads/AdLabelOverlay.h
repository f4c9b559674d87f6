#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Button;
class Label;

namespace SKV::Ads {

/// The notice that labels what follows as advertising, and the message that no ad is available. It builds itself on
/// first use, in front of everything else. While it is up, a further request is refused and answers false.
class AdLabelOverlay : public Component {
public:
    float minDisplayTime = 1.5f;  ///< s of real time before an ad notice can be continued
    std::string adLabelText = "ADVERTISEMENT";
    std::string interstitialDescription = "An advertisement will be shown";
    std::string rewardedDescription = "Watch an advertisement to earn rewards";
    std::string adNotAvailableTitle = "Ad Not Available";
    std::string adNotAvailableMessage = "The advertisement is not available at this time. Please try again later.";
    Color backgroundColor{0.f, 0.f, 0.f, 0.85f};
    Color labelColor{1.f, 1.f, 1.f, 1.f};
    int labelFontSize = 24;

    static AdLabelOverlay& GetOrCreate();
    static bool IsAnyShowing();

    bool ShowForInterstitial(std::function<void()> onContinue);
    bool ShowForRewarded(std::function<void()> onContinue);
    bool ShowAdNotAvailable(std::function<void()> onClose = {});

private:
    void Build();
    bool Show(const std::string& title, const std::string& description, float wait, std::function<void()> onContinue);
    Routine AllowContinueAfter(float seconds);
    void Continue();

    Ref<Label> labelText;
    Ref<Label> descriptionText;
    Ref<Button> closeButton;
    std::function<void()> onContinueCallback;
    bool isShowing = false;
};

}  // namespace SKV::Ads
