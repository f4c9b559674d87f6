#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class DecalProjector;

/// Gives the projector on its object a material of its own, so that setting one projector's picture changes no other.
class DecalMaterialInstanceCreator : public Component {
public:
    Ref<DecalProjector> projector;  ///< the one on this object when not set
    MaterialPtr instanceMat;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
