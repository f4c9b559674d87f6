/*
 * Declares the banner's slides, timing and references, which are set from outside, next to the
 * private routine, tween and rest scale that carry its running state between enable and disable.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

class Button;
class GarageHub;
class Picture;
class StoreManager;

/// The rotating offer banner of the garage: it shows its slides in turn, and a tap opens the store on the slide's tab.
class OfferImageRotator : public Component {
public:
    enum class StoreDestination { Default, Gold, Coins, Crates, Bundles, Cars };

    struct OfferSlide {
        Sprite image;
        StoreDestination storeDestination = StoreDestination::Default;
        // Counted on the clock that `useUnscaledTime` picks.
        float displaySeconds = 4.f;
        std::string analyticsName = "offer";
    };

    Ref<Picture> offerImage;   ///< its own, when unset
    Ref<Button> offerButton;   ///< its own, when unset
    Ref<Object> animatedRoot;  ///< the image's, when unset
    std::vector<OfferSlide> offers;
    bool shuffleOnEnable = false;
    // Governs the waits, the swap and the tap's punch alike, so they share one clock.
    bool useUnscaledTime = true;
    bool setImagePreserveAspect = true;
    // Split evenly between fading out and fading in.
    float transitionDuration = 0.35f;  ///< s
    // A factor on the rest scale, not an absolute size.
    float minScaleDuringSwap = 0.92f;
    float punchScale = 0.06f;
    float punchDuration = 0.18f;  ///< s
    Ease fadeOutEase = Ease::InQuad;
    Ease fadeInEase = Ease::OutBack;
    Ref<GarageHub> garageManager;
    Ref<StoreManager> storeManager;
    Ref<Object> storePanelFallback;
    bool findManagersIfMissing = true;

    // -1 until a slide is first shown. GetCurrentOffer checks the range, since `offers` can change
    // independently.
    int currentIndex = -1;

    void ShowOffer(int index, bool animated);
    void ShowNextOffer();
    void ShowPreviousOffer();
    void StartAutoRotate();
    void StopAutoRotate();
    void OpenCurrentOffer();
    void OpenStore(StoreDestination destination);
    int GetOfferCount() const { return static_cast<int>(offers.size()); }
    const OfferSlide* GetCurrentOffer() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void FindReferences();
    Routine Rotate();
    Tween OnTimeBase(Tween tween) const;
    void EndTransition();

    // The root's scale at creation, to which swaps and punches return.
    Vec3 originalScale{1.f};
    Job rotation;
    Tween transition;
    // Whether this component's click handler is on the button now.
    bool clickBound = false;
};
