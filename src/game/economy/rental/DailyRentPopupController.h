#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

class Button;
class CanvasGroup;
class GarageHub;
class Picture;

/// Once a UTC day, on a clear main menu, offers the day's free car rental, and closes by itself after a few seconds.
/// Closing it, renting, or letting it close all count as dismissed for the day.
class DailyRentPopupController : public Component {
public:
    static constexpr const char* kDismissedDayKey = "daily_rent_popup_dismissed_day_utc";

    Ref<Object> popupRoot;  ///< its own object, when unset
    Ref<CanvasGroup> canvasGroup;
    Ref<Object> animatedRoot;
    Ref<Picture> popupImage;
    Sprite rentPopupSprite;
    Ref<Button> rentNowButton;
    Ref<Button> closeButton;
    Ref<GarageHub> garageManager;
    bool selectFirstRentableCar = true;
    bool findRefsIfMissing = true;
    bool showOnEnable = true;
    bool showOncePerDay = true;
    bool deactivatePopupRootOnHide = false;
    bool waitForCleanMainMenu = true;
    std::vector<Ref<Object>> additionalBlockingPopups;
    float cleanMenuCheckIntervalSeconds = 0.25f;  ///< s
    bool autoHideIfNoInput = true;
    float autoHideSeconds = 5.f;  ///< s
    bool autoHideCountsAsDismissed = true;
    float showDelaySeconds = 0.5f;  ///< s
    bool useUnscaledTime = true;
    float showDuration = 0.28f;  ///< s
    float hideDuration = 0.18f;  ///< s
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InQuad;
    float startScale = 0.86f;

    void TryShow();
    bool ShouldShow(bool requireCleanMainMenu);
    bool IsMainMenuClean();
    bool CanEvaluateRentAvailability() const;
    void OnRentNowClicked();
    void OnCloseClicked();
    void HideImmediate(bool canDeactivateRoot);
    void ShowAnimated();
    void HideAnimated();

    /// The first active `T`, else the first inactive one.
    template <class T>
    static T* FindSceneObjectIncludingInactive();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResolveReferences();
    void BindButtons();
    void UnbindButtons();
    void StoreDismissedToday() const;
    void StopCountdown();
    void KillAnimation();
    Routine ShowWhenReady();
    Routine AutoHide();
    Wait Pause(float seconds) const;
    Tween OnTimeBase(Tween tween) const;
    static void Report(std::string_view button);

    Vec3 originalScale{1.f};
    Job showRoutine;
    Job autoHide;
    Tween animation;
};
