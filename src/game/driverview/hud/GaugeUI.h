#pragma once

#include <array>

#include "game/driverview/hud/DrivingHud.h"

/// The HUD of free roam. Its needle shows the engine's speed, and two more panels show what each wheel does.
class GaugeUI : public DrivingHud {
public:
    static constexpr float TachRange = -260.f;  ///< degrees

    bool ShowTraction = true;
    bool ShowSuspension = true;

    void SetUI();

private:
    struct WheelBars {
        HudElement<Picture> drive;
        HudElement<Picture> brake;
        HudElement<Picture> suspension;
    };

    void OnEnable() override;
    void OnDisable() override;
    void SetUp() override { SetUI(); }
    float NeedleTurn() const override;
    void ShowFurtherPanels() override;

    Panel tractionPanel;
    Panel suspensionPanel;
    std::array<HudElement<Label>, 2> shares;
    std::array<WheelBars, 4> wheels;  ///< front left, front right, rear left, rear right
};
