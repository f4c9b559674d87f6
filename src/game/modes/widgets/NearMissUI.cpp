/*
 * Turns four reward events of SkarvelPointManager into one shared popup. Each handler only builds
 * a caption and passes it to Pop, which restarts the slide and the fade from the resting place.
 * The events are taken on enable and dropped on disable, which also puts the popup back to hidden.
 */
#include "game/modes/widgets/NearMissUI.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/points/SkarvelPointManager.h"

void NearMissUI::OnCreate() {
    if (!rt) rt = RectTransform::Of(GetObject());
    if (!cg) cg = GetObject().GetOrAdd<CanvasGroup>();
    // Read once, before a popup has moved the object, as later resets rely on it.
    if (rt) basePos = rt->anchoredPosition;
    cg->alpha = 0.f;
}

void NearMissUI::OnEnable() {
    manager = SkarvelPointManager::Instance();
    if (!manager) return;
    manager->OnNearMiss.Add(*this, &NearMissUI::Show);
    manager->OnCleanRun.Add(*this, &NearMissUI::ShowClean);
    manager->OnCleanTopSpeed.Add(*this, &NearMissUI::ShowSpeed);
    manager->OnCrossSpeedoMeter.Add(*this, &NearMissUI::ShowSpeedoMeterReward);
}

void NearMissUI::OnDisable() {
    if (manager) {
        manager->OnNearMiss.Remove(*this);
        manager->OnCleanRun.Remove(*this);
        manager->OnCleanTopSpeed.Remove(*this);
        manager->OnCrossSpeedoMeter.Remove(*this);
    }
    manager = nullptr;
    // A popup cut short by a hidden HUD is not left half faded.
    tween::Kill(GetObject());
    if (cg) cg->alpha = 0.f;
    if (rt) rt->anchoredPosition = basePos;
}

void NearMissUI::Show(int points) {
    Pop("+" + std::to_string(points));
}

void NearMissUI::ShowClean(int points) {
    Pop("Clean Run \n+" + std::to_string(points));
}

void NearMissUI::ShowSpeed(int points) {
    Pop("Speed Bouns \n+" + std::to_string(points));
}

void NearMissUI::ShowSpeedoMeterReward(int points) {
    Pop("SpeedoMeter Bouns \n+" + std::to_string(points));
}

void NearMissUI::Pop(const std::string& caption) {
    if (text) text->SetText(caption);
    Object& popup = GetObject();
    // The old tweens go first, or they would keep writing the position and alpha that are set
    // next.
    tween::Kill(popup);
    if (rt) rt->anchoredPosition = basePos;
    if (cg) cg->alpha = 1.f;
    // Counted from basePos and not from the current place, so popups in quick succession do not
    // climb: with a base height of 10 and a distance of 80, each heads for 90.
    tween::Slide(popup, basePos + Vec2(0.f, moveDistance), duration).With(Ease::OutCubic);
    tween::Fade(popup, 0.f, duration).OnComplete([this] {
        if (cg) cg->alpha = 0.f;
        if (rt) rt->anchoredPosition = basePos;
    });
}
