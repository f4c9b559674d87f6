/*
 * Draws the debug windows and wheel gizmos of a vehicle and its parts. The init methods take
 * window ids from one shared counter and fix each window's place, and the draw methods reuse both
 * on every frame. `Vehicle::updateTelemetry` adds the draw handler to the GUI event while
 * telemetry is shown and removes it afterwards. That handler sets the shared text colour, which
 * `DrawRow` reads, before it calls the parts whose switches are on. Gizmo lines have a switch of
 * their own and don't depend on the windows.
 */
#include <array>

#include <fmt/format.h>

#include "engine/debug/DebugGui.h"
#include "engine/debug/DebugLines.h"
#include "engine/math/Rotation.h"
#include "engine/render/Screen.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/tires/Tire.h"

namespace Durvane {
namespace {

constexpr float kMargin = 10.f;
constexpr float kRowHeight = 20.f;
// Two wheel rows take 40, so 5 is left as a gap between axles.
constexpr float kAxleRowsHeight = 45.f;
constexpr float kWindowWidth = 175.f;
// Torque in Nm times rpm, divided by this, gives kilowatts: 300 Nm at 6000 rpm is about 188.5 kW.
constexpr float kNewtonMetreRpmPerKw = 9548.8f;
constexpr int kCircleSegments = 20;

using Cell = std::pair<float, std::string>;  ///< x and text

const char* Flag(bool value) {
    return value ? "True" : "False";
}

void DrawRow(float y, std::initializer_list<Cell> cells) {
    for (const auto& [x, text] : cells) debug::LabelAt({x, y}, text, Utility::textColor);
}

void DrawWindow(std::string_view title, int id, const Rect& place, std::initializer_list<std::string> lines) {
    // Adding the id keeps window names distinct when a title repeats, as with the parts of two
    // vehicles.
    debug::Window(fmt::format("{}##{}", title, id), place, [&] {
        float y = 0.f;
        // `y` grows before each row is drawn, so the first line stands at 20 and the second at 40.
        for (const std::string& line : lines) DrawRow(y += kRowHeight, {{kMargin, line}});
    });
}

// `top` is the distance of the window's upper edge from the bottom of the screen: on a screen 1080
// high, 530 gives a y of 550.
Rect AboveBottom(float x, float top, float height) {
    return {x, Screen::Size().y - top, kWindowWidth, height};
}

Rect AtRightEdge(float y, float height) {
    // The offset of 180 is the window width of 175 and a margin of 5.
    return {Screen::Size().x - 180.f, y, kWindowWidth, height};
}

std::string GearName(int gear) {
    return gear < 0 ? "R" : (gear == 0 ? "N" : std::to_string(gear));
}

}  // namespace

// Call it once per part, because each call uses up an id. The place comes from the screen size at
// that moment and doesn't follow a later resize.
void TelemetryDrawer::reserveWindow(Rect rect) {
    mWinID = (*Utility::winIDs)++;
    mWindowRect = rect;
}

void Vehicle::initTelemetryWindows() {
    mWinIDV = (*Utility::winIDs)++;
    mWinIDW = (*Utility::winIDs)++;
    mWindowRectVehicle = AboveBottom(5.f, 530.f, 270.f);
    // The height grows with the axles, so they must exist by now: two give 37.5 * 2 + 80 = 155.
    mWindowRectWheel = {240.f, 5.f, 935.f, 37.5f * static_cast<float>(getAxleCount()) + 80.f};
}

void Vehicle::updateTelemetry() {
    if (debug::AreLinesShown()) std::ranges::for_each(mAxleList, &Axle::drawGizmo);
    // `std::exchange` stores the new switch and returns the old one, so the handler is touched
    // only when the switch changes.
    if (std::exchange(telemetryShown, mTelemetry.Show) == mTelemetry.Show) return;
    // Removing first means that the handler can't be registered twice, which would draw the
    // windows double.
    debug::OnGui().Remove(*this);
    if (telemetryShown) debug::OnGui().Add(*this, &Vehicle::drawTelemetry);
}

void Vehicle::drawTelemetry() {
    // An inactive vehicle stays registered but draws nothing, so its windows return as soon as it
    // is active again.
    if (!IsActiveAndEnabled()) return;
    // The colour is shared by all vehicles, so each must set its own before drawing.
    Utility::textColor = mTelemetry.TextColor;
    if (mTelemetry.ShowVehicle) drawTelemetryV();
    if (mTelemetry.ShowWheels) drawTelemetryW();
    if (mTelemetry.ShowAeroDynamics) mAeroDynamics.drawTelemetry();
    if (mTelemetry.ShowInput) mStandardInput.drawTelemetry();
    if (mTelemetry.ShowEngine) mEngine.drawTelemetry();
    if (mTelemetry.ShowTransmission) mTransmission.drawTelemetry();
    if (mTelemetry.ShowAxles) std::ranges::for_each(mAxleList, &Axle::drawTelemetry);
}

void Vehicle::drawTelemetryV() {
    DrawWindow("Vehicle", mWinIDV, mWindowRectVehicle,
               {
                   fmt::format("Mass: {:.0f} kg", mBody->Mass()),
                   fmt::format("Speed: {:.1f} kmh", getKMHSpeed()),
                   fmt::format("Update Rate: {} hz", mUpdateRate),
                   fmt::format("Total Raycasts: {}", mRays * mLateralRays),
                   fmt::format("ABS: %{:.0f}", mABS),
                   fmt::format("ASR: %{:.0f}", mASR),
                   fmt::format("Steering Assist: %{:.0f}", mStandardInput.mSteeringAssist),
                   fmt::format("Oversteer Assist: %{:.0f}", mOverSteerAssist),
                   fmt::format("Understeer Assist: %{:.0f}", mUnderSteerAssist),
                   fmt::format("Front Antiroll: %{:.0f}", mFrontAntiRollPower),
                   fmt::format("Rear Antiroll: %{:.0f}", mRearAntiRollPower),
                   fmt::format("Sleeping: {}", Flag(isSleeping())),
               });
}

void Vehicle::drawTelemetryW() {
    debug::Window(fmt::format("Wheels##{}", mWinIDW), mWindowRectWheel, [this] {
        // These x positions pair with the cells in `Wheel::uiWindowFunction`; a column has to be
        // moved or added in both places. The header takes the first row, and the wheels start on
        // the second.
        DrawRow(kRowHeight, {{50, "Speed"},
                             {100, "Torque"},
                             {150, "Load"},
                             {195, "RideHeight"},
                             {275, "SteerAngle"},
                             {350, "TireFriction(F/R)"},
                             {455, "ContactFriction"},
                             {555, "LngForce"},
                             {625, "LngSlip"},
                             {680, "SlipRatio"},
                             {745, "LatForce"},
                             {810, "LatSlip"},
                             {865, "SlipAngle"}});
        forEachWheel([](const Wheel& wheel) { wheel.uiWindowFunction(); });
    });
}

void Wheel::uiWindowFunction() const {
    // The left wheel stands above the right: axle 0 uses 40 and 60, axle 1 uses 85 and 105.
    const float y = (mIsLeft ? 2.f : 3.f) * kRowHeight + kAxleRowsHeight * static_cast<float>(mAxle->mIndex);
    DrawRow(y, {
                   {kMargin, fmt::format("{} {}", mAxle->mIndex, mIsLeft ? 'L' : 'R')},
                   {50, fmt::format("{:.1f}", getKMHSpeed())},
                   {100, fmt::format("{:.0f}", mWheelTorque)},
                   {150, fmt::format("{:.0f}", mCurrentLoad)},
                   {215, fmt::format("{:.2f}", mCompressedLength)},
                   {295, fmt::format("{:.0f}", mCurrentSteer)},
                   {375, fmt::format("{:.1f}/{:.1f}", mLatFriction, mLngFriction)},
                   {485, fmt::format("{:.2f}", mFrictionFactor)},
                   {555, fmt::format("{:.0f}", math::Length(mLongitudinalForce))},
                   {625, fmt::format("{:.2f}", mLongitudinalSlip)},
                   {680, fmt::format("{:.2f}", mSlipRatio)},
                   {745, fmt::format("{:.0f}", math::Length(mLateralForce))},
                   {810, fmt::format("{:.2f}", mLateralSlip)},
                   {865, fmt::format("{:.2f}", mSlipAngle)},
               });
}

void AeroDynamics::initTelemetryWindow() {
    // With a top of 255, this window starts 5 below the end of the vehicle window, which spans 530
    // to 260 above the bottom.
    reserveWindow(AboveBottom(5.f, 255.f, 70.f));
}

void AeroDynamics::drawTelemetry() {
    DrawWindow("AeroDynamics", mWinID, mWindowRect,
               {fmt::format("Drag Force: {:.0f} Nm", mDragForce), fmt::format("Down Force: {:.0f} Nm", mDownForce)});
}

void Axle::initTelemetryWindow() {
    // Axle windows stand side by side: index 0 starts at x 5 and index 1 at 185. The index must
    // therefore be set before this runs.
    reserveWindow(AboveBottom(180.f * static_cast<float>(mIndex) + 5.f, 180.f, 175.f));
}

void Axle::drawTelemetry() {
    // The order must match the enumerators of the differential type, whose value is the index.
    // `at` throws on a value past the end instead of reading beyond the array.
    constexpr std::array kDifferentials{"OPEN", "LOCKED", "LSD"};
    // There may be no tire model, in which case the line shows an empty name.
    const Tire* tire = mWheelOptions.getTireModel();
    DrawWindow(fmt::format("Axle {}", mIndex), mWinID, mWindowRect,
               {
                   "TireModel: " + (tire ? std::filesystem::path(tire->mAssetPath).filename().string() : ""),
                   fmt::format("Differential: {}", kDifferentials.at(static_cast<size_t>(mDifferentialType))),
                   fmt::format("Has Power: {}", Flag(mTorqueShare != 0.f)),
                   fmt::format("Has Steering: {}", Flag(hasSteering())),
                   fmt::format("Torque Share: %{:.0f}", mTorqueShare * 100.f),
                   fmt::format("Camber Angle: {:.2f}", mCamberAngle),
                   fmt::format("Toe Angle: {:.2f}", mToeAngle),
               });
}

void Engine::initTelemetryWindow() {
    // The window ends at 315, which leaves a gap of 5 above the transmission window at 320.
    reserveWindow(AtRightEdge(185.f, 130.f));
}

void Engine::drawTelemetry() {
    DrawWindow("Engine", mWinID, mWindowRect,
               {
                   fmt::format("Rpm: {:.0f}", mRpm),
                   fmt::format("LimitRpm: {:.0f}", mLimitRpm),
                   fmt::format("Limiter: {}", Flag(isLimiterOn())),
                   fmt::format("Torque: {:.0f} Nm", mTorque),
                   fmt::format("Power: {:.0f} hp", mTorque * mRpm / kNewtonMetreRpmPerKw * Utility::kw2hp),
               });
}

void Transmission::initTelemetryWindow() {
    reserveWindow(AtRightEdge(320.f, 170.f));
}

void Transmission::drawTelemetry() {
    // The change time is in milliseconds and the pause in seconds, hence the factor: 200 ms with a
    // pause of 0.05 s shows 150 ms.
    DrawWindow("Transmission", mWinID, mWindowRect,
               {
                   fmt::format("Automatic: {}", Flag(mAutoChange)),
                   fmt::format("Max Gear: {}", mMaxGear),
                   fmt::format("Cur Gear: {}", GearName(mCurGear)),
                   fmt::format("Change Time: {:.0f} ms", mChangeTime - mPauseTime * 1000.f),
                   fmt::format("Up Speed: {:.0f} kmh", mUpSpeed),
                   fmt::format("Down Speed: {:.0f} kmh", mDownSpeed),
                   fmt::format("Clutch State: %{:.0f}", mClutchState * 100.f),
               });
}

void StandardInput::initTelemetryWindow() {
    // The x of 185 puts it just right of the vehicle window: 5 + 175 and a gap of 5.
    reserveWindow(AboveBottom(185.f, 395.f, 235.f));
}

// Throttle, brakes and steering are read back from the vehicle, so they show what is in effect
// there and not this stage's own values. That needs `init` to have run and at least one axle. The
// steer speed and limit are the curves' values at the current speed, even for a wheel controller,
// whose steering doesn't use them.
void StandardInput::drawTelemetry() {
    // Both lists follow the order of their enumerators, which index them.
    constexpr std::array kControllers{"KEYBOARD", "JOYSTICK", "WHEEL"};
    constexpr std::array kShifters{"AUTO", "SEQUENTIAL", "MANUAL"};
    DrawWindow("Input", mWinID, mWindowRect,
               {
                   fmt::format("Enabled: {}", Flag(mEnabled)),
                   fmt::format("Controller: {}", kControllers.at(static_cast<size_t>(mControllerType))),
                   fmt::format("Shifter: {}", kShifters.at(static_cast<size_t>(mShifterType))),
                   fmt::format("Throttle: %{:.0f}", mVehicle->mEngine.mThrottle * 100.f),
                   fmt::format("Brakes: %{:.0f}", mVehicle->mAxleList.front().mWheelLeft.mBraking * 100.f),
                   fmt::format("Handbrake: {}", Flag(mHandBrakeInput)),
                   fmt::format("Steering: %{:.0f}", mVehicle->getNormalizedSteering() * 100.f),
                   fmt::format("Steer Speed: {:.1f}", getSteerSpeed()),
                   fmt::format("Steer Limit: %{:.0f}", getSteerLimit()),
                   fmt::format("Max Steer Lock: %{:.0f} {}", getMaxSteerLock(), Flag(mMaxSteerLockActive)),
               });
}

void Axle::drawGizmo() const {
    // The line between the wheels needs both transforms; if one is missing, neither wheel of the
    // axle is drawn.
    if (!mWheelLeft.mWheelTransform || !mWheelRight.mWheelTransform) return;
    debug::Line(mWheelLeft.getWheelPosition(), mWheelRight.getWheelPosition());
    mWheelLeft.drawGizmo();
    mWheelRight.drawGizmo();
}

void Wheel::drawGizmo() const {
    if (!mIsActive || !mWheelTransform || !mVehicle) return;
    const Pose wheel = mWheelTransform->WorldPose();
    // One circle is drawn for each side face of the tire, half the width away from the wheel's
    // centre.
    for (const float side : {-mWidth / 2.f, mWidth / 2.f}) {
        const auto rim = [&](int segment) {
            // Each of the 20 segments turns by 18 degrees. The last one ends at 360, which meets
            // the start and closes the circle.
            const Vec2 point = math::Rotate({mRadius, 0.f}, 360.f * static_cast<float>(segment) / kCircleSegments);
            return wheel.TransformPoint({side, point.x, point.y});
        };
        for (int segment = 0; segment < kCircleSegments; ++segment) {
            debug::Line(rim(segment), rim(segment + 1), Color::Green());
        }
    }
    // The red line shows how far the wheel stands from its hub.
    debug::Line(getHubPosition(), wheel.position, Color::Red());
    for (int index = 0; index < fanSize(); ++index) {
        // The rays start from the hub's pose and are drawn at the full cast length, whether or not
        // they meet the ground.
        const Ray ray = fanRay(hubPose(), index);
        debug::Line(ray.origin, ray.PointAt(castLength()), Color::Yellow());
    }
}

}  // namespace Durvane
