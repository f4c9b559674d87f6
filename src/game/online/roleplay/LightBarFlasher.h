#pragma once

#include "engine/scene/Component.h"

class Animator;
class MeshRenderer;

/// Flashes the two halves of a light bar in turn while the animator's flag "siren" is set.
class LightBarFlasher : public Component {
public:
    Ref<Animator> animator;
    Ref<MeshRenderer> redHalf;
    Ref<MeshRenderer> blueHalf;
    float flashPeriod = 0.5f;    ///< s for red and blue once each
    float litStrength = 6.f;     ///< of the emission, while a half flashes
    float darkStrength = 0.15f;  ///< the glass's own sheen

private:
    void OnUpdate() override;
    void Light(MeshRenderer* half, bool lit) const;

    float clock = 0.f;  ///< s
};
