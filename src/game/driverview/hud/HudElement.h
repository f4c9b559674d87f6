#pragma once

#include "engine/scene/Object.h"
#include "game/driverview/hud/ShownValue.h"
#include "game/vehicle/Utility.h"

/// The `T` on the descendant of a HUD's root that has this name, or null.
template <class T>
T* FindHudElement(const Object& root, std::string_view name) {
    const Object* child = Durvane::Utility::findChild(root, name, true);
    return child ? child->Get<T>() : nullptr;
}

/// An element of a HUD that the layout may lack, with the value that it shows.
template <class T>
struct HudElement {
    Ref<T> widget;
    ShownValue shown;

    void Bind(const Object& root, std::string_view name) { *this = {FindHudElement<T>(root, name), {}}; }
    /// The widget, if it is there and has to be rewritten for `value`.
    T* IfChanged(float value, float threshold = 0.f) {
        return widget && shown.Changes(value, threshold) ? widget.Get() : nullptr;
    }
};

/// The least change of a bar that is redrawn.
inline constexpr float kBarThreshold = 0.005f;
