#pragma once

#include "engine/scene/Component.h"

class Label;

/// The frame counter. It shows unless the settings have been saved with it switched off.
class FpsShower : public Component {
public:
    Ref<Label> fpsText;
    Ref<Label> fpsHeading;

    void GarageSettingsManagerOnFPSChanged(bool shown);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    float timer = 0.f;
    int frames = 0;
};
