/*
 * Switches car lamps by HUD button, by direct call and by room message, then reads the result back
 * as the emissive strength of a renderer slot. The CarLights tests drive a whole car, the bare
 * CarLamps test builds its own lamp groups, and RemoteLights watches a copy that belongs to
 * another player. In the room tests, messages from an owner and an intruder pass through Deliver
 * before the state is checked. Frames have to run before a lamp is read, because its level follows
 * the switch over time.
 */
#include <gmock/gmock.h>

#include "content/cars/CarParts.h"
#include "content/cars/CarSetup.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/carsystems/lights/CarLightController.h"
#include "game/online/LobbyManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/LogWatcher.h"
#include "support/PadDrive.h"
#include "support/RemoteCarRoom.h"
#include "support/TestDriver.h"

namespace {

constexpr int kTail = static_cast<int>(CarLamp::Brake);
constexpr int kHead = static_cast<int>(CarLamp::Headlight);
constexpr int kLeft = static_cast<int>(CarLamp::BlinkerLeft);
constexpr int kRight = static_cast<int>(CarLamp::BlinkerRight);

// Gives -1 both for a slot without values and for one whose strength was never written. No lamp
// level here is negative, so an untouched slot cannot pass for a dark lamp at 0.
float Glow(const MeshRenderer& renderer, int slot) {
    const ShaderValues* values = renderer.FindSlotValues(slot);
    return values ? values->FindFloat("_EmissiveStrength").value_or(-1.f) : -1.f;
}

class CarLights : public testing::Test, public PadDrive {
protected:
    CarLights() { BeginDrive(); }

    Effects& Fx() const { return *Car().Get<Effects>(); }
    float Lamp(int slot) const { return Glow(*Car().Find("Body/Lamps")->Get<MeshRenderer>(), slot); }
};

TEST_F(CarLights, TheHudButtonsSwitchTheLampsAndTheHazardGivesTheBlinkerBack) {
    Tap("Light - Button").RunFor(0.5);
    EXPECT_FLOAT_EQ(Lamp(kHead), 3.2f);
    EXPECT_FLOAT_EQ(Lamp(kTail), 0.9f);
    SpeedUpTo(40.f);
    // The headlights are still on and hold this slot at 0.9. Above half brake the expected level
    // is over 0.22 + 0.5 * 2.38 = 1.41, so the brake shows through the tail light.
    Press("Brake").RunFor(0.3);
    EXPECT_GT(Vehicle().getBrakeInput(), 0.5f);
    EXPECT_NEAR(Lamp(kTail), 0.22f + Vehicle().getBrakeInput() * (2.6f - 0.22f), 1e-3f);
    Release("Brake");

    // The lit part lasts 0.55 * 0.9 = 0.495 s. The first check at about 0.2 s falls inside it, and
    // 0.4 s later, at about 0.6 s, the lamp is dark.
    Tap("LeftBlinker - Button").RunFor(0.2);
    EXPECT_TRUE(Fx().SignalLeft());
    EXPECT_FLOAT_EQ(Lamp(kLeft), 3.f);
    EXPECT_FLOAT_EQ(Lamp(kRight), 0.f);
    RunFor(0.4);  // into the dark part of the cycle
    EXPECT_LT(Lamp(kLeft), 0.5f);

    // The hazard has to start a new cycle. Had the old one run on, this check would come at about
    // 0.8 s, in the dark part, and neither side would read 3.
    Tap("Hazard - Button").RunFor(0.2);
    EXPECT_TRUE(Fx().Hazard());
    EXPECT_FLOAT_EQ(Lamp(kLeft), 3.f);
    EXPECT_FLOAT_EQ(Lamp(kRight), 3.f);
    RunFor(0.4);
    Tap("Hazard - Button");
    EXPECT_FALSE(Fx().Hazard());
    EXPECT_TRUE(Fx().SignalLeft());
    EXPECT_TRUE(Fx().BlinkLit());  // the cycle starts again, lit

    // The sides exclude each other: the right button also ends the left signal. A second tap on
    // the same button switches its side off.
    Tap("RightBlinker - Button").RunFor(0.2);
    EXPECT_FALSE(Fx().SignalLeft());
    EXPECT_TRUE(Fx().SignalRight());
    EXPECT_FLOAT_EQ(Lamp(kRight), 3.f);
    Tap("RightBlinker - Button").RunFor(0.5);
    EXPECT_FALSE(Fx().SignalRight());
    EXPECT_NEAR(Lamp(kRight), 0.f, 1e-4f);
}

TEST_F(CarLights, TheBlinkerIsLitForTheFirstPartOfEachCycle) {
    Fx().SetSignalLeft(true);
    int lit = 0;
    // The share is only right over whole cycles. At 0.02 s a frame, 90 frames make 1.8 s, two
    // cycles of 0.9 s; a cycle cut short would count too many lit frames, since the lit part comes
    // first.
    constexpr int kFrames = 90;
    for (int frame = 0; frame < kFrames; ++frame) {
        Step();
        lit += Fx().BlinkLit();
    }
    // 0.55 of a 0.9 s cycle.
    EXPECT_NEAR(static_cast<float>(lit) / kFrames, 0.55f, 0.03f);
    // Ending the hazard here clears the left signal too, although no hazard was on. A caller that
    // wants the blinker back has to set its side again.
    Fx().SetHazard(false);
    EXPECT_FALSE(Fx().SignalLeft() || Fx().SignalRight());
}

TEST_F(CarLights, TheStreamCarriesTheBrakeInWholeSteps) {
    for (const auto& [brake, sent] : {std::pair{0.5f, 128}, {1.f, 255}, {0.f, 0}}) {
        // No frame runs between setting the input and writing the stream, so the car's own input
        // handling cannot replace the value. Half brake is 127.5 of 255 and must go out as 128,
        // rounded and not cut off.
        Vehicle().mBrakeInput = brake;
        rooms::Values stream;
        Fx().WriteStream(stream);
        ASSERT_EQ(stream.size(), 2u);
        EXPECT_EQ(*stream[0].As<uint8_t>(), sent) << brake;
    }
}

/// A lamp group that names no slot of its own lights the brake lamps' slot; two groups on one slot show the brighter.
TEST(CarLamps, AReverseGroupWithoutTargetsSharesTheBrakeLamps) {
    HeadlessEngine engine;
    TestDriver::BuildPad();
    Object& root = TestDriver::BuildChassis({{0.f, 0.5f, 0.f}});
    FitCarSetup(root, "starter");
    auto& lamps = root.Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1.f)).Build(), Material::Create({}));
    auto& fx = root.Add<Effects>();
    // The renderer has one material, so slot 5 does not exist; the brake group is expected to
    // light slot 0 instead. The reverse group names no target and must end up on that same slot.
    fx.GlowLights = {
        {.Type = LightType::Brake, .Targets = {{&lamps, 5}}, .Idle = 0.1f, .Full = 0.6f, .RiseSpeed = 50.f},
        {.Type = LightType::Reverse, .Idle = 0.f, .Full = 1.f, .RiseSpeed = 50.f, .FallSpeed = 50.f}};
    Durvane::Vehicle& car = *root.Get<Durvane::Vehicle>();
    // With automatic changes on, the gearbox could leave the gear that the test selects.
    car.mTransmission.mAutoChange = false;
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(Glow(lamps, 0), 0.1f);

    car.mTransmission.setCurrentGear(-1, true);
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(Glow(lamps, 0), 1.f);
    // Out of reverse, that group falls to 0 and no longer hides the brake group, whose full level
    // is 0.6. Before this the slot showed 1, the larger of 1 and 0.1.
    car.mTransmission.setCurrentGear(0, true);
    car.mStandardInput.setInputs(0.f, 1.f, 0.f, 0.f, 0, false);
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(Glow(lamps, 0), 0.6f);
}

void BuildLitCar(Object& root) {
    BuildRoomCarBody(root);
    auto& lamps = root.AddChild("Lamps").Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1.f)).Build(),
                                                           std::vector<MaterialPtr>(5, Material::Create({})));
    auto& fx = root.Add<Effects>();
    for (LightType type : {LightType::Brake, LightType::Reverse, LightType::Headlight, LightType::BlinkerLeft,
                           LightType::BlinkerRight}) {
        // The slot is the LightType value, while the tests read slots by CarLamp value, so both
        // enums must number these lamps alike. The steep rise brings a lamp to its level almost at
        // once.
        fx.GlowLights.push_back({.Type = type, .Targets = {{&lamps, static_cast<int>(type)}}, .RiseSpeed = 1000.f});
    }
    root.Add<CarLightController>();
}

/// The copy of a car with lamps that another player owns.
class RemoteLights : public RemoteCarRoom {
protected:
    RemoteLights() {
        // Set before the car is spawned, so that its components already find a multiplayer game
        // when they start. The destructor resets it because the flag is static and would carry
        // over into later tests.
        LobbyManager::isMultiplayer = true;
        SpawnRemoteCar({"Car", BuildLitCar});
        Step();
    }

    ~RemoteLights() override { LobbyManager::isMultiplayer = false; }

    Effects& Fx() const { return *car->Get<Effects>(); }
    CarLightController& Lights() const { return *car->Get<CarLightController>(); }
    float Lamp(int slot) const { return Glow(*car->Find("Lamps")->Get<MeshRenderer>(), slot); }

    // Sends the request raw, so a test can pick a sender without rights or an argument of the
    // wrong type.
    void Call(RawRoomPeer& from, const char* name, rooms::Value argument) {
        from.Send(rooms::request::Call{kCar, rooms::Target::AllBuffered, name, {std::move(argument)}});
    }

    /// Returns once the watcher has had all that the two players sent, and has had a frame for it.
    void Deliver() {
        RemoteCarRoom::Deliver();
        Step();
    }
};

TEST_F(RemoteLights, TheOwnersSwitchesArriveInOrderAndNobodyElsesDo) {
    Call(owner, CarLightController::kHazardCall, true);
    // The left switch arrives while the hazard runs. It is remembered in leftOn but must not put
    // out the right side; only when the hazard ends does the left remain alone.
    Call(owner, CarLightController::kLeftCall, true);
    Deliver();
    EXPECT_TRUE(Lights().leftOn);
    EXPECT_TRUE(Fx().Hazard());
    EXPECT_TRUE(Fx().SignalRight());  // still the hazard's

    Call(owner, CarLightController::kHazardCall, false);
    Deliver();
    EXPECT_TRUE(Fx().SignalLeft());
    EXPECT_FALSE(Fx().SignalRight());

    // The log count is taken first and compared as a difference. Of the four calls, the owner's
    // two carry a float where a bool belongs and are logged; the intruder's two are dropped
    // without that message.
    const int dropped = LogWatcher::Count("wrong arguments");
    Call(intruder, CarLightController::kHeadlightsCall, true);
    Call(intruder, CarLightController::kLeftCall, false);
    Call(owner, CarLightController::kHeadlightsCall, 1.f);
    Call(owner, CarLightController::kRightCall, NAN);
    Deliver();
    EXPECT_EQ(LogWatcher::Count("wrong arguments"), dropped + 2);
    EXPECT_FALSE(Fx().HeadlightsOn);
    EXPECT_FALSE(Lights().headlightsOn);
    EXPECT_TRUE(Fx().SignalLeft());
    EXPECT_FALSE(Lights().rightOn);

    // Pressed on a copy that is not this client's, a switch changes here only and sends nothing.
    Lights().ToggleHeadlights();
    Deliver();
    EXPECT_TRUE(Lights().headlightsOn);
    EXPECT_FALSE(Fx().HeadlightsOn);
}

TEST_F(RemoteLights, TheStreamLightsTheCopyAndOnlyWhatFits) {
    // The first byte is the brake, 128 / 255 or about 0.502, and the second packs the switches as
    // bits. The hazard travels as its own flag: both blinker lamps light although SignalRight
    // stays false.
    owner.Send(rooms::request::Stream{kCar, {{0, {uint8_t{128}, uint8_t{0x1A}}}}});
    Deliver();
    EXPECT_TRUE(Fx().SignalLeft());
    EXPECT_TRUE(Fx().Hazard());
    EXPECT_FALSE(Fx().SignalRight());
    EXPECT_FALSE(Fx().HeadlightsOn);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Lamp(kTail), 128.f / 255.f);
    EXPECT_FLOAT_EQ(Lamp(static_cast<int>(CarLamp::Reverse)), 1.f);
    EXPECT_FLOAT_EQ(Lamp(kLeft), 1.f);
    EXPECT_FLOAT_EQ(Lamp(kRight), 1.f);

    // A float in place of the brake byte, a stream that is one value short, and an int32 in place
    // of a byte. The intruder's stream is well formed and fails only by its sender. The lamp must
    // keep the 128 / 255 of the last good stream.
    const rooms::Values forgeries[] = {{0.5f, uint8_t{1}}, {uint8_t{255}}, {int32_t{255}, uint8_t{1}}};
    for (const rooms::Values& forged : forgeries) owner.Send(rooms::request::Stream{kCar, {{0, forged}}});
    intruder.Send(rooms::request::Stream{kCar, {{0, {uint8_t{255}, uint8_t{1}}}}});
    Deliver();
    RunFor(0.1);
    EXPECT_FALSE(Fx().HeadlightsOn);
    EXPECT_FLOAT_EQ(Lamp(kTail), 128.f / 255.f);
}

/// The owner's device burns the fuel of a car and refills it; a copy that burnt too would run dry on its own.
TEST_F(RemoteLights, TheCopyOfAnotherPlayersCarBurnsNoFuel) {
    auto& tank = car->Add<FuelSystem>();
    Durvane::Vehicle& vehicle = *car->Get<Durvane::Vehicle>();
    vehicle.mStandardInput.setInputs(1.f, 0.f, 0.f, 0.f, 1, false);
    RunFor(2);
    // The throttle and the speed show that the copy really drives; otherwise a full tank would
    // prove nothing.
    EXPECT_GT(vehicle.mEngine.getThrottle(), 0.5f);
    EXPECT_GT(math::Length(car->Get<RigidBody>()->Velocity()), 1.f);
    EXPECT_FLOAT_EQ(tank.CurrentLiters(), tank.CapacityLiters());
}

}  // namespace
