/*
 * Connects a simulated vehicle to its TireService in both directions. Each frame it copies
 * steering, brakes, speed and rear slip into the service's input fields, and decides whether the
 * car counts as drifting. In return it listens for the service's pop events and lowers the
 * friction of the wheel concerned. If binding fails on creation, the component disables itself.
 */
#include "game/modes/tires/wear/TireServiceBinder.h"

#include "game/modes/tires/wear/TireService.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kBrakePressed = 0.05f;

}  // namespace

void TireServiceBinder::ReplaceRearTires() {
    if (tireService) tireService->ReplaceRearTiresInstant();
    // The service's replacement restores hit points, radius, assist and meshes; the wheels'
    // friction is set back here.
    SetRearFriction(true, 1.f);
    SetRearFriction(false, 1.f);
}

// True means the left wheel here, while TireService::PopRear takes true for the right one.
void TireServiceBinder::SetRearFriction(bool left, float factor) {
    Durvane::Axle* rear = RearAxle();
    if (!rear) return;
    (left ? rear->getLeftWheel() : rear->getRightWheel()).setFrictionFactor(factor);
}

void TireServiceBinder::OnCreate() {
    if (const char* reason = Bind()) {
        Log::Warning("[TireServiceBinder] {} on {}. Tire wear binder disabled.", reason, GetObject().name);
        initialized = false;
        SetEnabled(false);
        return;
    }
    tireService->onRearLeftPop.Add(*this, &TireServiceBinder::OnRearLeftPop);
    tireService->onRearRightPop.Add(*this, &TireServiceBinder::OnRearRightPop);
    initialized = true;
}

void TireServiceBinder::OnDestroy() {
    if (!tireService) return;
    tireService->onRearLeftPop.Remove(*this);
    tireService->onRearRightPop.Remove(*this);
}

const char* TireServiceBinder::Bind() {
    if (!vehicle) vehicle = Get<Durvane::Vehicle>();
    if (!vehicle) return "Vehicle missing";
    if (!tireService) tireService = GetInChildren<TireService>(Search::IncludeInactive);
    if (!tireService) return "TireService missing";
    // The input stage is part of the simulation, so every car has one.
    if (vehicle->getAxleCount() < 1) return "Vehicle has no axles";
    if (!RearAxle()) return "Rear axle missing";
    return nullptr;
}

Durvane::Axle* TireServiceBinder::RearAxle() const {
    // The last axle counts as the rear one: index 1 on a car with two.
    return vehicle ? vehicle->getAxle(vehicle->getAxleCount() - 1) : nullptr;
}

void TireServiceBinder::OnUpdate() {
    Durvane::Axle* rear = RearAxle();
    if (!initialized || !tireService || !rear) return;
    const Durvane::StandardInput& input = vehicle->getStandardInput();
    const Durvane::Wheel& left = rear->getLeftWheel();
    const Durvane::Wheel& right = rear->getRightWheel();
    TireService& service = *tireService;
    // The fields are written directly, not through SetInputs, so the limits it would apply are
    // kept here: steer is clamped and speed is made non-negative, which also lets reversing wear
    // the tires.
    service._handbrake = input.getHandbrakeInput();
    service._speed = std::abs(vehicle->getForwardSpeed());
    service._braking = input.getBrakeFinalInput() > kBrakePressed;
    service._leftSlip = left.getSlipAngle();
    service._rightSlip = right.getSlipAngle();
    service._steer = std::clamp(input.getSteerFinalInput(), -1.f, 1.f);

    // One wheel over one threshold is enough: a slip ratio of 0.12 on the left wheel alone counts
    // at the default 0.1.
    const bool slips =
        std::abs(left.getSlipRatio()) > slipRatioThreshold || std::abs(right.getSlipRatio()) > slipRatioThreshold ||
        std::abs(left.getSlipAngle()) > slipAngleThreshold || std::abs(right.getSlipAngle()) > slipAngleThreshold;
    service._drifting = service._speed >= minSpeedToWear && (slips || (service._handbrake && handbrakeCountsAsDrift));
}
