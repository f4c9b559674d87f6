#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/garage/brakes/BrakeTypes.h"

class MeshRenderer;

/// The brake disc behind a wheel: plain or drilled as the shown rim asks, hidden behind a black rim, and sized with the
/// tyres. Both looks are materials that every car shares.
class Disc : public Component {
public:
    MaterialPtr oldDiscMaterial;
    MaterialPtr sportDiscMaterial;
    bool isTruck = false;
    bool isSuv = false;
    Ref<MeshRenderer> discRenderer;  ///< found on first use

    void ChangeDisc(DiscType type);
    void UpdateSize(int tireConfig);

    static float ScaleFor(int tireConfig, bool truck, bool suv);

private:
    void OnEnable() override;
    void OnDisable() override;
    MeshRenderer* Renderer();
};
