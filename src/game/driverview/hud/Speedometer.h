#pragma once

#include "engine/math/Color.h"
#include "game/driverview/hud/HudElement.h"

class Label;
class Picture;
class RectTransform;
namespace Durvane {
class Vehicle;
}

/// The main panel of a driving HUD: speed, needle, gear, pedal bars, assist signs and steering indicator.
class Speedometer {
public:
    static constexpr Color Active{1.f, 0.75f, 0.f, 1.f};
    static constexpr Color Inactive{0.5f, 0.5f, 0.5f, 0.2f};
    static constexpr float BarMax = 93.f;
    static constexpr float kBarWidth = 6.f;
    static constexpr float NeedleBaseAngle = -30.f;
    static constexpr float SteeringOffset = 200.f;

    /// In km/h: that of the driven wheels, so that wheelspin shows, but the body's while they may be locked.
    static float ShownSpeed(Durvane::Vehicle& car);

    void Bind(const Object& root);
    /// `needleTurn` is in degrees from the needle's rest.
    void Show(Durvane::Vehicle& car, float needleTurn);

private:
    void ShowTexts(Durvane::Vehicle& car);

    HudElement<Label> speedText;
    HudElement<Label> speedUnitText;
    HudElement<Label> gearText;
    HudElement<RectTransform> needle;
    HudElement<RectTransform> gas;
    HudElement<RectTransform> brake;
    HudElement<RectTransform> clutch;
    HudElement<RectTransform> steering;
    HudElement<Picture> espSign;
    HudElement<Picture> handBrakeSign;
    HudElement<Picture> absSign;
    HudElement<Picture> asrSign;
    HudElement<Picture> steeringAssistSign;
};
