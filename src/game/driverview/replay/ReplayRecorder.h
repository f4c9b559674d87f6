#pragma once

#include <memory>

#include "engine/scene/Component.h"

class ReplayData;
namespace Durvane {
class Vehicle;
struct VehicleState;
}  // namespace Durvane

/// Records its car for the scene's `ReplayManager`, in solo play.
class ReplayRecorder : public Component {
public:
    float ReplayTime = 180.f;  ///< s that are kept
    int fps = 30;

private:
    void OnStart() override;
    void OnFixedUpdate() override;
    void RecordFrame();
    void Capture(Durvane::VehicleState& frame) const;

    Ref<Durvane::Vehicle> car;
    std::shared_ptr<ReplayData> buffer;
    float elapsedTime = 0.f;  ///< s not yet recorded
};
