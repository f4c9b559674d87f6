/*
 * Runs a banner that cycles through offer slides and opens the store where the current slide
 * points. Enabling it binds the click, shows a slide at once and starts the Rotate routine, which
 * waits out each slide and then moves on through ShowNextOffer and ShowOffer. `currentIndex` links
 * the two halves: ShowOffer sets it, and a tap reads it to pick the destination. Disabling stops
 * the routine and kills the running swap. OnCreate must come first, since the swaps and the punch
 * rely on the root and rest scale it records.
 */
#include "game/economy/store/OfferImageRotator.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/GarageHub.h"
#include "game/economy/store/StoreManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace {

// Floor for each half of a swap, so a `transitionDuration` of 0 still gives two short tweens of
// 0.02 s.
constexpr float kShortestHalf = 0.02f;  ///< s
constexpr float kDefaultDisplay = 4.f;  ///< s

// Prefers an active instance and searches inactive objects only when there is none, since a closed
// store may be inactive.
template <class T>
T* FindIncludingInactive() {
    if (T* active = scene::Find<T>()) return active;
    return scene::Find<T>(Search::IncludeInactive);
}

Tween FadeImage(Picture& image, float to, float duration) {
    const Ref<Picture> target = &image;
    return tween::Property(
        image, [target] { return target->color.a; }, [target](float alpha) { target->color.a = alpha; }, to, duration);
}

}  // namespace

// The image is resolved before the root, which falls back to the image's object and then to this
// one, so `animatedRoot` is set from here on. The scale is read before a tween can change it.
void OfferImageRotator::OnCreate() {
    if (!offerImage) offerImage = Get<Picture>();
    if (!offerButton) offerButton = Get<Button>();
    if (!animatedRoot) animatedRoot = offerImage ? &offerImage->GetObject() : &GetObject();
    originalScale = animatedRoot->LocalScale();
    if (offerImage) offerImage->fit = setImagePreserveAspect ? Fit::Contain : Fit::Stretch;
}

void OfferImageRotator::OnEnable() {
    FindReferences();
    // `clickBound` keeps one handler per enable; a second would open the store twice for one tap.
    if (offerButton && !clickBound) {
        offerButton->onClick.Add(*this, &OfferImageRotator::OpenCurrentOffer);
        clickBound = true;
    }
    // Without shuffling, the banner resumes at the slide it last showed; the initial -1 becomes 0.
    const int start =
        shuffleOnEnable ? (offers.empty() ? 0 : Random::Shared().Range(0, GetOfferCount())) : currentIndex;
    ShowOffer(std::max(start, 0), false);
    StartAutoRotate();
}

void OfferImageRotator::OnDisable() {
    if (offerButton) offerButton->onClick.Remove(*this);
    clickBound = false;
    StopAutoRotate();
    EndTransition();
}

void OfferImageRotator::FindReferences() {
    if (!findManagersIfMissing) return;
    if (!garageManager) garageManager = FindIncludingInactive<GarageHub>();
    if (!storeManager) storeManager = FindIncludingInactive<StoreManager>();
    // Depends on the store manager found just above, so it has to come last.
    if (!storePanelFallback && storeManager) storePanelFallback = &storeManager->GetObject();
}

const OfferImageRotator::OfferSlide* OfferImageRotator::GetCurrentOffer() const {
    return currentIndex >= 0 && currentIndex < GetOfferCount() ? &offers[currentIndex] : nullptr;
}

Tween OfferImageRotator::OnTimeBase(Tween tween) const {
    return useUnscaledTime ? tween.OnRealTime() : tween;
}

void OfferImageRotator::EndTransition() {
    transition.Kill();
}

// Shows a slide at once or through a fade. The unanimated path also restores alpha and scale,
// because OnDisable can kill a swap while the image is faint and shrunk.
void OfferImageRotator::ShowOffer(int index, bool animated) {
    if (offers.empty() || !offerImage) return;
    // Moves on before the sprite check, so rotation steps past a slide without an image instead of
    // retrying it forever.
    currentIndex = std::clamp(index, 0, GetOfferCount() - 1);
    const Sprite sprite = offers[currentIndex].image;
    if (!sprite) return;
    // Two swaps at once would fight over the same alpha and scale.
    EndTransition();
    Picture& image = *offerImage;
    Object& root = *animatedRoot;
    if (!animated) {
        image.sprite = sprite;
        image.color.a = 1.f;
        root.SetLocalScale(originalScale);
        return;
    }
    // The default 0.35 s gives 0.175 s out and 0.175 s back.
    const float half = std::max(transitionDuration * 0.5f, kShortestHalf);
    const Ref<Picture> target = offerImage;
    Tween out = FadeImage(image, 0.f, half).With(fadeOutEase);
    out = out.Together(tween::Scale(root, originalScale * minScaleDuringSwap, half).With(Ease::InQuad));
    Tween back = FadeImage(image, 1.f, half).With(Ease::OutQuad);
    back = back.Together(tween::Scale(root, originalScale, half).With(fadeInEase));
    // The sprite changes between the halves, when alpha is 0, so the switch isn't seen. The
    // callback tests its reference because the picture may be gone by then.
    transition = OnTimeBase(tween::Sequence(*this)
                                .Then(out)
                                .ThenCall([target, sprite] {
                                    if (target) target->sprite = sprite;
                                })
                                .Then(back));
}

// Wraps at the end: with 3 slides, index 2 gives (3 + 2 + 1) % 3 = 0.
void OfferImageRotator::ShowNextOffer() {
    const int count = GetOfferCount();
    if (count > 0) ShowOffer((count + currentIndex + 1) % count, true);
}

void OfferImageRotator::ShowPreviousOffer() {
    const int count = GetOfferCount();
    // Adding `count` keeps the dividend from going negative at the first slide: (3 + 0 - 1) % 3 =
    // 2, whereas -1 % 3 stays -1 in C++ and would be clamped back to 0.
    if (count > 0) ShowOffer((count + currentIndex - 1) % count, true);
}

// Stops the old routine first, so a repeated call doesn't leave two advancing the banner. A single
// slide needs no rotation.
void OfferImageRotator::StartAutoRotate() {
    StopAutoRotate();
    if (GetOfferCount() > 1) rotation = Start(Rotate());
}

void OfferImageRotator::StopAutoRotate() {
    rotation.Stop();
}

// Reads the slide's time afresh on each lap. ShowNextOffer returns as its swap begins, so the swap
// counts towards the next slide's time.
Routine OfferImageRotator::Rotate() {
    while (IsActiveAndEnabled()) {
        const OfferSlide* slide = GetCurrentOffer();
        const float seconds = slide ? slide->displaySeconds : kDefaultDisplay;
        if (useUnscaledTime) {
            co_await RealSeconds(seconds);
        } else {
            co_await Seconds(seconds);
        }
        ShowNextOffer();
    }
}

void OfferImageRotator::OpenCurrentOffer() {
    if (offers.empty()) return;
    if (currentIndex < 0 || currentIndex >= GetOfferCount()) currentIndex = 0;
    const OfferSlide& slide = offers[currentIndex];
    Object& root = *animatedRoot;
    // Returns to the rest scale first, so quick taps don't punch from an already enlarged root.
    tween::Kill(root);
    root.SetLocalScale(originalScale);
    OnTimeBase(tween::Punch(root, punchScale, punchDuration, 6));
    if (const auto analytics = AnalyticsManager::TryGetExisting())
        analytics->TrackButtonClick("offer_banner", slide.analyticsName.empty() ? "offer" : slide.analyticsName);
    OpenStore(slide.storeDestination);
}

// Prefers the garage hub, where each destination returns. Only without a hub does it open the
// panel and click a tab itself, and there Default lands on the gold tab. References are looked up
// again because a manager may have appeared since OnEnable.
void OfferImageRotator::OpenStore(StoreDestination destination) {
    FindReferences();
    if (GarageHub* hub = garageManager) {
        switch (destination) {
            case StoreDestination::Gold: return hub->ShowStoreGold();
            case StoreDestination::Coins: return hub->ShowStoreCoin();
            case StoreDestination::Crates: return hub->ShowStoreKeyCrates();
            case StoreDestination::Bundles: return hub->ShowStoreBundles();
            case StoreDestination::Cars: return hub->ShowStoreCars();
            case StoreDestination::Default: return hub->ShowStore();
        }
    }
    SetActive(storePanelFallback, true);
    StoreManager* window = storeManager;
    if (!window) return;
    window->GetObject().SetActive(true);
    switch (destination) {
        case StoreDestination::Coins: return window->OnCoinTabClicked();
        case StoreDestination::Crates: return window->OnCratesTabClicked();
        case StoreDestination::Bundles: return window->OnBundlesTabClicked();
        case StoreDestination::Cars: return window->OnCarTabClicked();
        default: return window->OnGoldTabClicked();
    }
}
