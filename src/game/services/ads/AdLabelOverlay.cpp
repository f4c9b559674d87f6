/*
 * Shows one full-screen notice at a time and calls back once the player continues. The showing
 * flag is the gate: a request sets it, the button clears it, and the stored callback belongs to
 * the request that got through. The object is built once, hidden, and reused in later scenes.
 */
#include "game/services/ads/AdLabelOverlay.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/services/ads/IAdService.h"

namespace SKV::Ads {

namespace {

constexpr int kSortOrder = 9999;
constexpr float kSmallFontSize = 18.f;
constexpr Color kDescriptionColor{0.9f, 0.9f, 0.9f, 1.f};
constexpr Color kButtonColor{0.2f, 0.6f, 1.f, 1.f};

Ref<AdLabelOverlay> instance;

}  // namespace

AdLabelOverlay& AdLabelOverlay::GetOrCreate() {
    if (!instance) {
        Object& root = ui::ScreenCanvas("AdLabelOverlay", kSortOrder).LeftToRight();
        root.KeepAcrossScenes();
        instance = root.Add<AdLabelOverlay>();
        instance->Build();
    }
    return *instance;
}

bool AdLabelOverlay::IsAnyShowing() {
    return instance && instance->isShowing;
}

bool AdLabelOverlay::ShowForInterstitial(std::function<void()> onContinue) {
    return Show(adLabelText, interstitialDescription, minDisplayTime, std::move(onContinue));
}

bool AdLabelOverlay::ShowForRewarded(std::function<void()> onContinue) {
    return Show(adLabelText, rewardedDescription, minDisplayTime, std::move(onContinue));
}

bool AdLabelOverlay::ShowAdNotAvailable(std::function<void()> onClose) {
    // A wait of 0 lets the player close this message at once, unlike the ad notices.
    return Show(adNotAvailableTitle, adNotAvailableMessage, 0.f, std::move(onClose));
}

void AdLabelOverlay::Build() {
    Object& root = GetObject();
    // Stays inactive until the first request is accepted.
    root.SetActive(false);
    ui::Shape(root, backgroundColor).Named("Background").Stretch().BlocksPointer();
    labelText = ui::Label(root).Named("AdLabelText").Size(400.f, 60.f).At(Anchor::Center, {0.f, 50.f});
    labelText->FontSize(static_cast<float>(labelFontSize)).Tint(labelColor).Bold().Centered();
    descriptionText = ui::Label(root).Named("AdDescriptionText").Size(500.f, 40.f).At(Anchor::Center, {0.f, -20.f});
    descriptionText->FontSize(kSmallFontSize).Tint(kDescriptionColor).Centered();

    closeButton = ui::Button(root, "Continue").Named("ContinueButton").Colors(kButtonColor, theme::kWhite);
    closeButton->MinSize(0.f, 0.f).Size(200.f, 50.f).At(Anchor::Center, {0.f, -100.f});
    closeButton->label->FontSize(kSmallFontSize).Named("Text");
    closeButton->OnClick(*this, &AdLabelOverlay::Continue);
}

bool AdLabelOverlay::Show(const std::string& title, const std::string& description, float wait,
                          std::function<void()> onContinue) {
    // A refused request leaves before anything is stored, so the notice on screen keeps its texts
    // and callback, and the refused callback is never called.
    if (std::exchange(isShowing, true)) return false;
    onContinueCallback = std::move(onContinue);
    labelText->SetText(title);
    descriptionText->SetText(description);
    GetObject().SetActive(true);
    Start(AllowContinueAfter(wait));
    return true;
}

Routine AdLabelOverlay::AllowContinueAfter(float seconds) {
    // Locked on every showing, since the button is reused and was left enabled by the last one.
    // With the default 1.5 it unlocks after 1.5 s; with 0 it unlocks without a wait.
    closeButton->interactable = false;
    if (seconds > 0) co_await RealSeconds(seconds);
    closeButton->interactable = true;
}

void AdLabelOverlay::Continue() {
    // A second click finds the flag already false and cannot answer twice.
    if (!std::exchange(isShowing, false)) return;
    GetObject().SetActive(false);
    // The flag is down and the member emptied before the call, so the callback may itself request
    // the next notice without being refused or having its new callback wiped.
    Answer(std::exchange(onContinueCallback, {}));
}

}  // namespace SKV::Ads
