#pragma once

#include "engine/scene/Component.h"

class Sky;

/// Gives a scene's lights the shadows that the shadow setting and the quality level call for.
class ShadowsManager : public Component {
public:
    std::vector<Ref<Sky>> sceneLights;

    /// The stored setting; on when there is none.
    static bool ShadowsOn();

    void ShadowsUpdated();

private:
    void OnEnable() override;
    void OnStart() override { ShadowsUpdated(); }
    void OnDisable() override;
};
