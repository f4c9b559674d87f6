#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Placement.h"

class Texture;

/// What a `Picture` shows: a texture, a Material icon, or nothing, which is a plain shape.
struct Sprite {
    std::shared_ptr<Texture> texture;
    std::string name;

    /// The part of the texture that is shown.
    Rect uv{0.f, 0.f, 1.f, 1.f};

    /// Texels along each side that keep their size when the picture is stretched.
    Insets slices;

    std::string icon;
    Color color;

    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, std::string name = {})
        : texture(std::move(texture)), name(std::move(name)) {}

    /// A Material icon by its name, such as "directions_car".
    static Sprite Icon(std::string icon, Color color = {}) {
        Sprite sprite(nullptr, icon);
        sprite.icon = std::move(icon);
        sprite.color = color;
        return sprite;
    }

    explicit operator bool() const { return texture || !icon.empty(); }
};
