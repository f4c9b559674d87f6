#pragma once

#include "engine/scene/Component.h"

/// A trigger or a collider where no car may stay: one that does not leave in time is put back on the road.
class NonPlayableZone : public Component {
public:
    float respawnDelay = 2.5f;  ///< s

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
};
