#pragma once

#include "game/driverview/hud/DrivingHud.h"

/// The driving HUD of the tire challenge. Its needle shows the road speed against a full scale, and it stays up while
/// the drone flies. It expects its root to be assigned.
class ETiresUI : public DrivingHud {
public:
    static constexpr float TachRange = -270.f;  ///< degrees

    float maxSpeedKmh = 320.f;  ///< full scale of the needle

    void SetupUI();

private:
    void SetUp() override { SetupUI(); }
    float NeedleTurn() const override;
};
