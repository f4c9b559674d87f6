#pragma once

#include "engine/render/Material.h"
#include "game/vehicle/track/GuiComponent.h"

namespace Durvane {

class Vehicle;

/// Builds a plain car on its own object at start, and lets a panel change it while it drives.
class RuntimeSample : public GuiComponent {
public:
    MaterialPtr bodyMaterial;
    MaterialPtr wheelMaterial;

    float mSuspensionLength = 0.3f;  ///< m
    float mWheelRadius = 0.25f;      ///< m
    float mPowerScale = 1.f;
    float mPowerFront = 0.5f;
    float mPowerRear = 0.5f;
    bool mFLActive = true;
    bool mFRActive = true;
    bool mRLActive = true;
    bool mRRActive = true;

private:
    void OnStart() override;
    void drawGui() override;

    void buildShape();
    void drawPanel();
    void applySettings();

    Ref<Vehicle> car;
};

}  // namespace Durvane
