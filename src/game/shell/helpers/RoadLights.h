#pragma once

#include "engine/render/MeshRenderer.h"

/// A traffic light that shows one lamp: of those that are set, the last of red, yellow and green.
class RoadLights : public Component {
public:
    bool red = false;
    bool yellew = false;
    bool green = false;
    Ref<MeshRenderer> material;

    /// The shader value of each lamp: the `emissionValue` of its material.
    std::string redName = "_Brake_Light_Low_Beam_High_Beam";
    std::string YellowName = "_Left_Hazard_Light";
    std::string greenName = "_Right_Hazard_Light";

private:
    static constexpr float kUnlit = 0.1f;

    void OnEnable() override {
        if (!material || !(red || yellew || green)) return;
        const std::string* lit = green ? &greenName : yellew ? &YellowName : &redName;
        for (const std::string* lamp : {&redName, &YellowName, &greenName}) {
            material->values.Set(*lamp, lamp == lit ? 1.f : kUnlit);
        }
    }
};
