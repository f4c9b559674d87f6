/*
 * Places texts on the HUD and animates them from one list that is updated each frame. Both ways of
 * showing a text reduce their start to a screen pixel, which becomes a position relative to the
 * middle of the root; a popup is then taken from the pool or created, set up and added to the
 * list. When its time is up, it is hidden and returned to the pool. The instruction panel runs
 * apart from this, as a routine started by the tire pop event.
 */
#include "game/modes/tires/fx/TireScorePopupUI.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/EventHandler.h"

namespace {

Ref<TireScorePopupUI> instance;

}  // namespace

TireScorePopupUI* TireScorePopupUI::Instance() {
    return instance;
}

void TireScorePopupUI::Show(std::string text, Vec3 worldPos) {
    if (!popupPrefab || !popupRoot) return;
    // An assigned camera, or the one OnCreate took from the parent canvas, comes before the main
    // camera.
    Camera* view = cam ? cam.Get() : Camera::Main();
    if (!view) return;
    ShowAt(std::move(text), Vec2(view->WorldToScreen(worldPos)));
}

void TireScorePopupUI::Show(std::string text, const RectTransform* startFrom) {
    if (!popupPrefab || !popupRoot || !startFrom) return;
    ShowAt(std::move(text), startFrom->ScreenRect().Center());
}

void TireScorePopupUI::ShowInstructionPopup() {
    if (!tirePopInstruction || !GetObject().IsActive()) return;
    // Each pop starts a display of its own; the earlier ones still hide the panel when they end.
    Start(InstructionRoutine());
}

void TireScorePopupUI::HideInstructionPopup() {
    SetActive(tirePopInstruction, true);
}

void TireScorePopupUI::OnCreate() {
    instance = this;
    if (auto* canvas = GetInParent<Canvas>(); canvas && canvas->worldCamera) cam = canvas->worldCamera;
}

void TireScorePopupUI::OnEnable() {
    EventHandler::OnTirePop.Add(*this, &TireScorePopupUI::ShowInstructionPopup);
}

void TireScorePopupUI::OnDisable() {
    StopRoutines();
    // Updates stop while this is disabled, so popups on show are put back now instead of being
    // left half faded.
    ReleaseActivePopups();
    EventHandler::OnTirePop.Remove(*this);
}

void TireScorePopupUI::OnDestroy() {
    EventHandler::OnTirePop.Remove(*this);
    // A newer display may have taken over the reference, and it must survive the end of an older
    // one.
    if (instance.Get() == this) instance = nullptr;
}

void TireScorePopupUI::OnUpdate() {
    const float dt = Time::Delta();
    // The index advances past entries that stay; erasing one moves the next into its place.
    for (size_t index = 0; index < activePopups.size();) {
        Shown& shown = activePopups[index];
        if (!shown.popup || !shown.rect || !shown.group) {
            // Destroyed meanwhile: it ends without going back to the pool.
            activePopups.erase(activePopups.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // Age is tested before it is advanced, so a popup gets its final position in one update
        // and is put away in the next.
        if (shown.t >= lifetime) {
            ReleasePopup(shown);
            activePopups.erase(activePopups.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        shown.t += dt;
        const float progress = lifetime > 0.f ? shown.t / lifetime : 1.f;
        // With the defaults, a popup 0.6 s old has risen 40 units and is half transparent.
        shown.rect->anchoredPosition = shown.start + Vec2(0.f, moveUp * math::Clamp01(progress));
        shown.group->alpha = 1.f - progress;
        ++index;
    }
}

// Takes the oldest pooled popup, passing over those destroyed while they waited. Returns null when
// the prefab has no rectangle, after destroying the useless copy.
Object* TireScorePopupUI::GetPopup() {
    Object* popup = nullptr;
    while (!popup && !popupPool.empty()) {
        popup = popupPool.front();
        popupPool.pop_front();
    }
    if (!popup) {
        popup = &scene::Instantiate(popupPrefab, popupRoot->GetObject());
        if (!popup->Get<RectTransform>()) {
            popup->Destroy();
            return nullptr;
        }
    }
    popup->SetParent(&popupRoot->GetObject(), Keep::LocalPose);
    popup->SetActive(true);
    return popup;
}

void TireScorePopupUI::ShowAt(std::string text, Vec2 pixel) {
    Object* popup = GetPopup();
    if (!popup) return;
    const RectTransform& root = *popupRoot;
    // Local points are measured from the root's pivot, but popups are anchored to its middle. For
    // a 1000 by 600 root with its pivot at (0, 0), middle is (500, 300), and a local point there
    // becomes (0, 0).
    const Vec2 middle = (Vec2(Anchor::Center) - root.pivot) * root.Size();
    SetupAndAnimate(*popup, std::move(text), root.ScreenToLocal(pixel) - middle);
}

void TireScorePopupUI::SetupAndAnimate(Object& popup, std::string text, Vec2 anchored) {
    auto& rect = *popup.Get<RectTransform>();
    rect.anchorMin = rect.anchorMax = Anchor::Center;
    rect.ignoreLayout = true;
    rect.anchoredPosition = anchored;
    if (auto* label = popup.GetInChildren<Label>()) label->SetText(std::move(text));
    auto* group = popup.Get<CanvasGroup>();
    if (!group) group = &popup.Add<CanvasGroup>();
    group->alpha = 1.f;
    // One popup must not be listed twice, or it would be animated by both entries and pooled
    // twice.
    const auto same = std::ranges::find(activePopups, &popup, [](const Shown& shown) { return shown.popup.Get(); });
    if (same != activePopups.end()) activePopups.erase(same);
    activePopups.push_back({popup, rect, *group, anchored, 0.f});
}

// The popup itself must still exist, which both callers check; a missing group is tolerated. The
// caller also removes the entry from the list.
void TireScorePopupUI::ReleasePopup(Shown& shown) {
    if (shown.group) shown.group->alpha = 1.f;
    shown.popup->SetActive(false);
    popupPool.push_back(shown.popup);
}

void TireScorePopupUI::ReleaseActivePopups() {
    for (Shown& shown : activePopups) {
        if (shown.popup) ReleasePopup(shown);
    }
    activePopups.clear();
}

Routine TireScorePopupUI::InstructionRoutine() {
    tirePopInstruction->SetActive(true);
    co_await Seconds(instructionSeconds);
    SetActive(tirePopInstruction, false);
}
