#pragma once

#include "engine/scene/Component.h"

class AudioSource;
namespace Durvane {
class Vehicle;
}

/// A squeal that swells with the tyres' sideways slip while the car slides forwards.
class DurvaneSkidSound : public Component {
public:
    Ref<Durvane::Vehicle> vehicle;  ///< the one on this object when empty
    float latSlipThreshold = 0.15f;
    float maxLatSlip = 1.f;    ///< the slip of full volume
    float minSpeedKMH = 10.f;  ///< forwards
    float minVolume = 0.1f;
    float maxVolume = 1.f;
    float volumeSmooth = 8.f;     ///< 1/s
    Ref<AudioSource> skidSource;  ///< the one on this object when empty
    float targetVolume = 0.f;

    float Level() const { return level; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    float CheckWheels() const;

    float level = 0.f;
};
