#pragma once

#include "engine/scene/Component.h"
#include "game/garage/brakes/BrakeTypes.h"

class MeshRenderer;

/// The brake calliper of one style behind a wheel. It shows while the shown rim asks for its style, and grows with the
/// tyre size. Both announcements reach every calliper in the scene.
class Caliper : public Component {
public:
    CaliperType caliperType = CaliperType::OLD;
    bool isTruck = false;
    bool isSuv = false;
    Ref<MeshRenderer> attachedRenderer;  ///< found on first use

    void ChangeCaliper(CaliperType type);
    void UpdateSize(int tireConfig);

    /// A truck's scales win over an SUV's.
    static float ScaleFor(int tireConfig, bool truck, bool suv);

private:
    void OnEnable() override;
    void OnDisable() override;
    MeshRenderer* Renderer();
};
