#pragma once

#include "engine/scene/Component.h"

/// The ears of a scene, usually on its camera. While a scene has listeners and none is enabled, nothing is heard.
class AudioListener : public Component {
public:
    int Priority() const override { return kEnginePriority; }

private:
    void OnCreate() override;
};
