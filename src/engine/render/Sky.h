#pragma once

#include "engine/render/Lighting.h"
#include "engine/scene/Component.h"

/// Lights the scene while it is enabled. On a camera's object it lights that camera's picture alone, enabled or not.
class Sky : public Component {
public:
    Lighting lighting;

    Sky() = default;
    explicit Sky(const Lighting& lighting) : lighting(lighting) {}

    /// The light in which `camera` sees the scene: plain daylight when there is no sky.
    static const Lighting& LightingFor(const Object& camera);

private:
    void OnEnable() override;
    void OnDisable() override;
};
