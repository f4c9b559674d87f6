/*
 * Holds values that the minimaps read afresh at each update, so the setters just store them and
 * notify nobody.
 */
#pragma once

#include <algorithm>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

/// Shows its object on every minimap while it is enabled.
class MiniMapTrackable : public Component {
public:
    // Enforced in `SetSize` and again by the map, as `appearance` can be written directly.
    static constexpr float kMinSize = 4.f;

    struct Appearance {
        Sprite Icon;  ///< without one, the map's default
        bool UseDefaultColor = true;
        ::Color Color;
        // Zero or less means the map's `defaultSize`, which `SetSize` cannot select.
        float Size = 12.f;
    };

    Appearance appearance;
    Vec3 worldOffset = math::kZero;  ///< m
    bool isVisible = true;
    std::string category;

    void SetVisible(bool visible) { isVisible = visible; }
    void SetIcon(Sprite sprite) { appearance.Icon = std::move(sprite); }
    void SetColor(Color color, bool useDefault = false);
    void SetSize(float size) { appearance.Size = std::max(size, kMinSize); }
    void SetWorldOffset(Vec3 offset) { worldOffset = offset; }

private:
    void OnEnable() override;
    void OnDisable() override;
};
