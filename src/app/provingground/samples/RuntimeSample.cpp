/*
 * Assembles a car from simple meshes and a Vehicle at start, then keeps writing the panel's values
 * into it. The body and the wheels are created before the Vehicle is added. Each drawGui() call
 * applies all settings, whether or not a slider moved, so the fields here override changes made to
 * the same values elsewhere.
 */
#include "app/provingground/samples/RuntimeSample.h"

#include <fmt/format.h>

#include "engine/debug/DebugGui.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

bool LabelledSlider(std::string_view label, float& value, float least, float most) {
    debug::Label(fmt::format("{}{:.2f}", label, value));
    return debug::Slider(fmt::format("##{}", label), value, least, most);
}

}  // namespace

void RuntimeSample::OnStart() {
    buildShape();
    car = GetObject().Add<Vehicle>();
    car->setRaycastLayer(LayerMask::All());
    car->mAxleList[0].setMaxSteerAngle(30.f);
    car->mTransmission.mGearRatios = {5.f, 3.5f, 2.f, 4.5f};
    // Comes after the new ratios are assigned, so that the refresh works from them.
    car->mTransmission.refreshParameters();
}

void RuntimeSample::buildShape() {
    Object& body = GetObject().AddChild("BodyVisual", {math::kUp});
    body.SetLocalScale({2.f, 1.f, 4.f});
    body.Add<MeshRenderer>(MeshBuilder().Box(math::kZero, math::kOne).Build(), bodyMaterial);
    body.Add<BoxCollider>();

    const MeshPtr sphere = MeshBuilder().Sphere(math::kZero, Vec3(0.5f)).Build();
    // The signs choose the corner: side -1 and end 1 put a wheel at (-1.25, 0.4, 1.7).
    const auto addWheel = [&](const char* name, float side, float end) {
        Object& wheel = GetObject().AddChild(name, {{1.25f * side, 0.4f, 1.7f * end}});
        wheel.SetLocalScale(Vec3(0.5f));
        wheel.Add<MeshRenderer>(sphere, wheelMaterial);
    };
    addWheel("0LWheel", -1.f, 1.f);
    addWheel("0RWheel", 1.f, 1.f);
    addWheel("1LWheel", -1.f, -1.f);
    addWheel("1RWheel", 1.f, -1.f);
}

void RuntimeSample::drawGui() {
    if (!car) return;
    window("", {5.f, 5.f, 175.f, 400.f}, [this] { drawPanel(); });
    applySettings();
}

void RuntimeSample::drawPanel() {
    LabelledSlider("Suspension Length ", mSuspensionLength, 0.1f, 0.5f);
    LabelledSlider("Wheel Radius ", mWheelRadius, 0.2f, 0.4f);
    LabelledSlider("Engine Power Scale ", mPowerScale, 0.5f, 2.f);
    // The two shares are kept adding up to 1. Moving the front to 0.7 sets the rear to 0.3 before
    // the rear slider is drawn, and the next line does the reverse.
    if (LabelledSlider("Front Power Ratio ", mPowerFront, 0.f, 1.f)) mPowerRear = 1.f - mPowerFront;
    if (LabelledSlider("Rear Power Ratio ", mPowerRear, 0.f, 1.f)) mPowerFront = 1.f - mPowerRear;
    debug::Toggle("FL Active", mFLActive);
    debug::Toggle("FR Active", mFRActive);
    debug::Toggle("RL Active", mRLActive);
    debug::Toggle("RR Active", mRRActive);
}

void RuntimeSample::applySettings() {
    // The engine's own scale is rewritten from the base at every step.
    car->mEngine.mTorqueScale = car->mBaseTorqueScale = mPowerScale;
    car->mAxleList[0].setTorqueShare(mPowerFront);
    car->mAxleList[1].setTorqueShare(mPowerRear);
    for (Axle& axle : car->mAxleList) {
        axle.mWheelOptions.setRadius(mWheelRadius);
        // Half the length goes each way: 0.3 gives 0.15 up and 0.15 down.
        axle.mWheelOptions.setSuspensionUpTravel(mSuspensionLength / 2.f);
        axle.mWheelOptions.setSuspensionDownTravel(mSuspensionLength / 2.f);
        axle.applyWheelOptions();
    }

    // The flags are handed out in the order in which forEachWheel() visits the wheels, so the two
    // orders must agree. A fifth wheel would make `at` throw.
    const std::array active{mFLActive, mFRActive, mRLActive, mRRActive};
    size_t index = 0;
    car->forEachWheel([&](Wheel& wheel) {
        wheel.setActive(active.at(index++));
        wheel.mWheelTransform->SetActive(wheel.isActive());
        // The scale is a diameter: a radius of 0.25 gives 0.5, the scale the wheels are built
        // with.
        wheel.mWheelTransform->SetLocalScale(Vec3(2.f * mWheelRadius));
    });
}

}  // namespace Durvane
