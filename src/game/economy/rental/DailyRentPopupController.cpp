/*
 * Runs the popup from the moment its object is enabled: a routine waits until rentals can be
 * judged and the main menu is clear, then fades the popup in and may start a countdown that closes
 * it. The rent button, the close button and the countdown share one animated hide, and can store
 * today's key in preferences so that the popup stays away until the key changes. `showRoutine`,
 * `autoHide` and `animation` are each stopped before a new one takes their place, so that two of a
 * kind never drive the popup at once.
 */
#include "game/economy/rental/DailyRentPopupController.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/GarageHub.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace {

// The same key is written on dismissal and compared in `ShouldShow`, so plain string equality
// tells whether the day has changed.
std::string TodayKey() {
    return FireBaseTimers::GetServerTimeUtcNow().DayKey();
}

}  // namespace

template <class T>
T* DailyRentPopupController::FindSceneObjectIncludingInactive() {
    if (T* active = scene::Find<T>()) return active;
    return scene::Find<T>(Search::IncludeInactive);
}

void DailyRentPopupController::OnCreate() {
    if (!popupRoot) popupRoot = &GetObject();
    if (!canvasGroup) canvasGroup = &popupRoot->GetOrAdd<CanvasGroup>();
    if (!animatedRoot) animatedRoot = popupRoot;
    originalScale = animatedRoot->LocalScale();
    if (popupImage && rentPopupSprite) popupImage->sprite = rentPopupSprite;
}

void DailyRentPopupController::OnEnable() {
    ResolveReferences();
    BindButtons();
    if (!showOnEnable) return;
    // Hidden first, or the popup could be seen during the delay. The root stays active because it
    // can be this very object, and `OnDisable` stops `showRoutine`.
    HideImmediate(false);
    showRoutine.Stop();
    showRoutine = Start(ShowWhenReady());
}

void DailyRentPopupController::OnDisable() {
    UnbindButtons();
    showRoutine.Stop();
    StopCountdown();
    KillAnimation();
}

void DailyRentPopupController::ResolveReferences() {
    if (!findRefsIfMissing) return;
    if (!garageManager) garageManager = FindSceneObjectIncludingInactive<GarageHub>();
}

void DailyRentPopupController::BindButtons() {
    // Removing first keeps a repeated call from adding the same handler twice.
    UnbindButtons();
    if (rentNowButton) rentNowButton->onClick.Add(*this, &DailyRentPopupController::OnRentNowClicked);
    if (closeButton) closeButton->onClick.Add(*this, &DailyRentPopupController::OnCloseClicked);
}

void DailyRentPopupController::UnbindButtons() {
    if (rentNowButton) rentNowButton->onClick.Remove(*this);
    if (closeButton) closeButton->onClick.Remove(*this);
}

// Waits and tweens follow the same flag, so on real time the popup still opens and closes while
// game time stands still.
Wait DailyRentPopupController::Pause(float seconds) const {
    return useUnscaledTime ? RealSeconds(seconds) : Seconds(seconds);
}

Tween DailyRentPopupController::OnTimeBase(Tween tween) const {
    return useUnscaledTime ? tween.OnRealTime() : tween;
}

Routine DailyRentPopupController::ShowWhenReady() {
    if (showDelaySeconds > 0) {
        co_await Pause(showDelaySeconds);
    } else {
        co_await NextFrame();
    }
    // Nothing can be decided until the rental manager exists and reports itself ready, so this
    // polls without a time limit.
    while (!CanEvaluateRentAvailability()) {
        HideImmediate(false);
        co_await Pause(cleanMenuCheckIntervalSeconds);
    }
    // The wait for a clear menu ends early if the offer lapses meanwhile, for instance once
    // today's dismissal is stored. `ShouldShow(false)` leaves the menu out, as the loop condition
    // already tests it.
    while (waitForCleanMainMenu && !IsMainMenuClean()) {
        if (!ShouldShow(false)) co_return HideImmediate(false);
        co_await Pause(cleanMenuCheckIntervalSeconds);
    }
    TryShow();
}

bool DailyRentPopupController::CanEvaluateRentAvailability() const {
    const auto rentals = CarRentalManager::TryGetExisting();
    return rentals && rentals->IsReadyForRentalChecks();
}

void DailyRentPopupController::TryShow() {
    ResolveReferences();
    if (ShouldShow(true)) {
        ShowAnimated();
    } else {
        HideImmediate(false);
    }
}

bool DailyRentPopupController::ShouldShow(bool requireCleanMainMenu) {
    const auto rentals = CarRentalManager::TryGetExisting();
    if (!rentals || !rentals->HasAnyRentableCarAvailableToday()) return false;
    if (requireCleanMainMenu && waitForCleanMainMenu && !IsMainMenuClean()) return false;
    return !showOncePerDay || Preferences::GetString(kDismissedDayKey) != TodayKey();
}

bool DailyRentPopupController::IsMainMenuClean() {
    ResolveReferences();
    if (garageManager && !garageManager->IsGarageMainMenuCleanForPopup(popupRoot)) return false;
    for (const Ref<Object>& blocker : additionalBlockingPopups) {
        Object* entry = blocker;
        if (!entry || entry == popupRoot.Get() || entry == &GetObject()) continue;
        // An entry that contains the popup, or lies inside it, does not count; otherwise the
        // popup's own active parent would block it.
        if (popupRoot && (entry->IsWithin(*popupRoot) || popupRoot->IsWithin(*entry))) continue;
        if (entry->IsActive()) return false;
    }
    return true;
}

void DailyRentPopupController::ShowAnimated() {
    KillAnimation();
    popupRoot->SetActive(true);
    canvasGroup->blocksPointer = true;
    canvasGroup->interactable = true;
    canvasGroup->alpha = 0.f;
    // With an original scale of 1 and a start scale of 0.86, the popup grows from 0.86 to 1 while
    // it fades in.
    animatedRoot->SetLocalScale(originalScale * startScale);
    Object& root = *animatedRoot;
    animation = OnTimeBase(
        tween::Sequence(*this).Then(tween::Fade(*popupRoot, 1.f, showDuration)
                                        .Together(tween::Scale(root, originalScale, showDuration).With(showEase))));
    StopCountdown();
    // The countdown starts together with the fade-in, so the default 5 s include the 0.28 s of the
    // animation.
    if (autoHideIfNoInput) autoHide = Start(AutoHide());
}

Routine DailyRentPopupController::AutoHide() {
    co_await Pause(autoHideSeconds);
    if (autoHideCountsAsDismissed && showOncePerDay) StoreDismissedToday();
    HideAnimated();
    Report("daily_rent_popup_auto_hide");
}

// Input is cut off before the fade, so that a second click cannot run a handler again while the
// popup is going away. `HideImmediate(true)` comes last in the sequence because it may deactivate
// the root.
void DailyRentPopupController::HideAnimated() {
    KillAnimation();
    canvasGroup->blocksPointer = false;
    canvasGroup->interactable = false;
    Object& root = *animatedRoot;
    animation =
        OnTimeBase(tween::Sequence(*this)
                       .Then(tween::Fade(*popupRoot, 0.f, hideDuration)
                                 .Together(tween::Scale(root, originalScale * startScale, hideDuration).With(hideEase)))
                       .ThenCall([this] { HideImmediate(true); }));
}

void DailyRentPopupController::HideImmediate(bool canDeactivateRoot) {
    StopCountdown();
    KillAnimation();
    canvasGroup->alpha = 0.f;
    canvasGroup->blocksPointer = false;
    canvasGroup->interactable = false;
    animatedRoot->SetLocalScale(originalScale);
    if (deactivatePopupRootOnHide && canDeactivateRoot) popupRoot->SetActive(false);
}

void DailyRentPopupController::OnRentNowClicked() {
    StopCountdown();
    // Stored as the hide begins, not when it ends, so the dismissal holds even if the fade is cut
    // short.
    if (showOncePerDay) StoreDismissedToday();
    HideAnimated();
    if (garageManager) {
        // No rental is made here: the popup only opens the car selection and, if so set, raises
        // the offer event.
        garageManager->ShowCarSelection();
        if (selectFirstRentableCar) EventHandler::OnShowroomRentalOffered.Raise();
    }
    Report("daily_rent_popup_rent_now");
}

void DailyRentPopupController::OnCloseClicked() {
    StopCountdown();
    if (showOncePerDay) StoreDismissedToday();
    HideAnimated();
    Report("daily_rent_popup_close");
}

void DailyRentPopupController::StoreDismissedToday() const {
    Preferences::SetString(kDismissedDayKey, TodayKey());
    Preferences::Save();
}

void DailyRentPopupController::StopCountdown() {
    autoHide.Stop();
}

void DailyRentPopupController::KillAnimation() {
    animation.Kill();
}

void DailyRentPopupController::Report(std::string_view button) {
    if (const auto analytics = AnalyticsManager::TryGetExisting()) analytics->TrackButtonClick(button, "garage");
}
