#pragma once

#include "engine/core/RunLocal.h"
#include "game/vehicle/track/GuiComponent.h"

namespace Durvane {

/// Pushes the body on its object about with the keypad, and offers three numbers to experiment with.
class MyDebug : public GuiComponent {
public:
    /// Raised and lowered with Y and H, U and J, I and K.
    static inline RunLocal<float> test1;
    static inline RunLocal<float> test2;
    static inline RunLocal<float> test3;

    bool ShowGUI = true;
    float DebugForce = 15000.f;  ///< N

private:
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void drawGui() override;
};

}  // namespace Durvane
