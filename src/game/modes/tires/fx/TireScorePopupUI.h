#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class Camera;
class CanvasGroup;
class RectTransform;

/// Floating texts of the tire challenge, which rise and fade over the HUD. Popups are pooled: once the pool has grown
/// to the most shown at once, showing one creates nothing. It also shows the pop instruction after each tire pop.
class TireScorePopupUI : public Component {
public:
    Ref<RectTransform> popupRoot;
    Template popupPrefab;  ///< a rectangle with a label among its children
    Ref<Object> tirePopInstruction;
    float lifetime = 1.2f;  ///< s of game time
    float moveUp = 80.f;    ///< canvas units
    float instructionSeconds = 8.f;
    Ref<Camera> cam;  ///< the main camera, or the parent canvas's own

    /// The most recently created one.
    static TireScorePopupUI* Instance();

    /// At the screen point of `worldPos`.
    void Show(std::string text, Vec3 worldPos);
    /// At the middle of a HUD rectangle.
    void Show(std::string text, const RectTransform* startFrom);

    void ShowInstructionPopup();
    /// Shows the panel, despite its name; nothing calls it.
    void HideInstructionPopup();

    int ActiveCount() const { return static_cast<int>(activePopups.size()); }
    int PooledCount() const { return static_cast<int>(popupPool.size()); }

private:
    struct Shown {
        Ref<Object> popup;
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Vec2 start{};
        float t = 0.f;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    Object* GetPopup();
    void ShowAt(std::string text, Vec2 pixel);
    void SetupAndAnimate(Object& popup, std::string text, Vec2 anchored);
    void ReleasePopup(Shown& shown);
    void ReleaseActivePopups();
    Routine InstructionRoutine();

    std::deque<Ref<Object>> popupPool;
    std::vector<Shown> activePopups;
};
