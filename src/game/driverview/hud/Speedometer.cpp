/*
 * Draws the state of one vehicle on the driving panel, reading it afresh at each `Show`. `Bind`
 * ties the elements to children of the panel by name, so those strings must match the names in the
 * UI. Each reading then goes through `IfChanged`, and text, size, colour or position is written
 * just when that hands back an element.
 */
#include "game/driverview/hud/Speedometer.h"

#include "engine/math/Rotation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/settings/UnitsManager.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kNeedleThreshold = 0.25f;  ///< degrees
constexpr float kSteeringThreshold = 0.002f;

// Reads the left wheel of the first axle; a car without that axle counts as not braking.
float FrontBraking(Durvane::Vehicle& car) {
    return car.getAxle(0) ? car.getAxle(0)->getLeftWheel().getBraking() : 0.f;
}

// Height follows the magnitude, so a negative value still gives a bar: 0.5 and -0.5 both give
// 46.5.
void ShowBar(HudElement<RectTransform>& bar, float value) {
    if (auto* rect = bar.IfChanged(value, kBarThreshold)) {
        rect->SetSize({Speedometer::kBarWidth, Speedometer::BarMax * std::abs(value)});
    }
}

void ShowSign(HudElement<Picture>& sign, bool on) {
    if (auto* picture = sign.IfChanged(on)) picture->color = on ? Speedometer::Active : Speedometer::Inactive;
}

}  // namespace

// The slightest front braking switches to the body's speed, whose sign is dropped so that
// reversing reads as positive.
float Speedometer::ShownSpeed(Durvane::Vehicle& car) {
    return FrontBraking(car) == 0.f ? car.getMaxWheelKMHSpeed(true, true) : std::abs(car.getKMHSpeed());
}

void Speedometer::Bind(const Object& root) {
    speedText.Bind(root, "speedText");
    speedUnitText.Bind(root, "speedUnitText");
    gearText.Bind(root, "gearText");
    needle.Bind(root, "ibreRoot");
    gas.Bind(root, "gas");
    brake.Bind(root, "brake");
    clutch.Bind(root, "clutch");
    steering.Bind(root, "wheel");
    espSign.Bind(root, "espSign");
    handBrakeSign.Bind(root, "handBrake");
    absSign.Bind(root, "absSign");
    asrSign.Bind(root, "asrSign");
    steeringAssistSign.Bind(root, "wheelSign");
}

void Speedometer::Show(Durvane::Vehicle& car, float needleTurn) {
    ShowTexts(car);
    if (auto* pivot = needle.IfChanged(needleTurn, kNeedleThreshold)) {
        // A turn of 90 puts the needle at 60 degrees.
        pivot->GetObject().SetLocalAngles({0.f, 0.f, NeedleBaseAngle + needleTurn});
    }
    ShowBar(gas, car.getEngine().getThrottle());
    ShowBar(brake, FrontBraking(car));
    // Inverted, so a clutch state of 1 leaves the bar empty.
    ShowBar(clutch, 1.f - car.getTransmission().getClutchState());
    ShowSign(espSign, car.getESPActive());
    ShowSign(handBrakeSign, car.isHandbrakeOn());
    ShowSign(absSign, car.getABSActive());
    ShowSign(asrSign, car.getASRActive());
    ShowSign(steeringAssistSign, car.getStandardInput().isSteeringAssistActive());

    const float lock = car.getNormalizedSteering();
    if (auto* indicator = steering.IfChanged(lock, kSteeringThreshold)) {
        // Half lock, 0.5, moves the indicator to x = -100.
        indicator->GetObject().SetLocalPosition({-SteeringOffset * lock, 0.f, 0.f});
    }
}

void Speedometer::ShowTexts(Durvane::Vehicle& car) {
    // Rounded before the comparison, so the text is rebuilt per whole unit and not for each
    // fraction.
    const float speed = math::Round(UnitsManager::ToDisplaySpeed(ShownSpeed(car)));
    if (auto* label = speedText.IfChanged(speed)) label->SetText(std::to_string(math::ToInt(speed)));

    const bool mph = UnitsManager::IsMPH();
    if (auto* label = speedUnitText.IfChanged(mph)) label->SetText(mph ? "MPH" : "KM/H");

    const int gear = car.getTransmission().getCurGear();
    if (auto* label = gearText.IfChanged(static_cast<float>(gear))) {
        // Gear 3 shows "3", 0 shows "N" and -1 shows "R".
        label->SetText(gear > 0 ? std::to_string(gear) : std::string(gear < 0 ? "R" : "N"));
    }
}
