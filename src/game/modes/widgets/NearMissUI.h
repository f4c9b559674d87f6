#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Label;
class RectTransform;
class SkarvelPointManager;

/// A popup of the driving HUD that rises and fades with the points of a near miss or a street bonus. A new one
/// replaces the one that is showing.
class NearMissUI : public Component {
public:
    Ref<Label> text;
    Ref<CanvasGroup> cg;        ///< the own object's when unset
    Ref<RectTransform> rt;      ///< the own object's when unset
    float moveDistance = 80.f;  ///< canvas units upwards
    float duration = 1.f;       ///< s

    void Show(int points);
    void ShowClean(int points);
    void ShowSpeed(int points);
    void ShowSpeedoMeterReward(int points);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Pop(const std::string& caption);

    Vec2 basePos;
    Ref<SkarvelPointManager> manager;
};
