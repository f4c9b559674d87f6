/*
 * Walks people about on flat ground and checks where the controller lets them go: along walls, up
 * steps and ramps, through jumps, and aside for a car. Each test builds its scene from static
 * boxes, lets a Walker call Move every frame, runs simulated time and compares positions. An
 * object's position is the person's feet, so standing on the ground means y = 0.
 */
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "support/EngineTest.h"

namespace {

/// Walks its character at a steady velocity every frame.
struct Walker : Component {
    Vec3 velocity{0.f};
    // Starts far below any scene, so the first update replaces it.
    float highest = -1e9f;

    void OnUpdate() override {
        // Dereferenced unchecked: the object needs its CharacterController before a Walker first
        // updates.
        auto& controller = *Get<CharacterController>();
        controller.Move(velocity, Time::Delta());
        highest = std::max(highest, GetObject().Position().y);
    }
};

class CharacterControllerTest : public EngineTest {
protected:
    // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0.
    CharacterControllerTest() { scene::NewObject("Ground", {{0, -0.5f, 0}}).Add<BoxCollider>(Vec3(100, 1, 100)); }

    static Walker& Person(Vec3 feet, Vec3 velocity = Vec3(0.f)) {
        Object& person = scene::NewObject("Person", {feet});
        person.Add<CharacterController>();
        auto& walker = person.Add<Walker>();
        walker.velocity = velocity;
        return walker;
    }

    static BoxCollider& Block(Vec3 centre, Vec3 size, Quat rotation = math::kNoRotation) {
        return scene::NewObject("Block", {centre, rotation}).Add<BoxCollider>(size);
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Block({0, 1, 3}, {20, 2, 1});
    Walker& walker = Person({0, 0, 0}, {1.5f, 0, 1.5f});
    RunFor(3);

    const Vec3 feet = walker.GetObject().Position();
    // The wall's near face is at 3 - 0.5 = 2.5, and the person stops one body radius, 0.3, before
    // it.
    EXPECT_NEAR(feet.z, 2.5f - 0.3f, 0.08f);
    // Unhindered, 1.5 m/s for 3 s gives 4.5 m along x; sliding may cost only a little of that.
    EXPECT_GT(feet.x, 4.f);
    EXPECT_NEAR(feet.y, 0.f, 0.03f);
    EXPECT_TRUE(walker.Get<CharacterController>()->IsGrounded());
}

TEST_F(CharacterControllerTest, ClimbsStepsAndSlopesUpToItsLimitsOnly) {
    struct Case {
        const char* what;
        std::function<void(float x)> build;
        bool climbs;
    };
    // Each in a lane of its own.
    const Case cases[] = {
        {"a kerb of 0.25 m", [](float x) { Block({x, 0.125f, 3}, {4, 0.25f, 2}); }, true},
        {"a ledge of 0.5 m", [](float x) { Block({x, 0.25f, 3}, {4, 0.5f, 2}); }, false},
        {"a ramp of 40 degrees", [](float x) { Block({x, 0, 4}, {4, 0.2f, 6}, math::Euler(-40, 0, 0)); }, true},
        {"a ramp of 55 degrees", [](float x) { Block({x, 0, 4}, {4, 0.2f, 6}, math::Euler(-55, 0, 0)); }, false},
    };
    std::vector<Walker*> walkers;
    // Lanes are 8 m apart and blocks 4 m wide, so no walker touches its neighbour's obstacle.
    for (float x = 0.f; const Case& each : cases) {
        each.build(x);
        walkers.push_back(&Person({x, 0, 0}, {0, 0, 2}));
        x += 8.f;
    }
    RunFor(2.5);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // 0.2 m lies just below the kerb's 0.25 m, so getting onto the lowest obstacle counts as a
        // climb, while small bumps against the others do not.
        EXPECT_EQ(walkers[i]->highest > 0.2f, cases[i].climbs) << walkers[i]->highest;
    }
}

TEST_F(CharacterControllerTest, FallsLandsAndJumpsAsHighAsAsked) {
    Walker& walker = Person({0, 2, 0});
    auto& controller = *walker.Get<CharacterController>();
    RunFor(1.5);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(walker.GetObject().Position().y, 0.f, 0.03f);

    // Forgets the start at 2 m, which would otherwise hide the height of the jump.
    walker.highest = 0.f;
    // Rising to height h takes a speed of sqrt(2gh), here with h = 1.2 m.
    controller.Jump(std::sqrt(2.f * 1.2f * controller.gravity));
    Step();
    EXPECT_FALSE(controller.IsGrounded());
    RunFor(1.5);
    EXPECT_NEAR(walker.highest, 1.2f, 0.08f);
    EXPECT_TRUE(controller.IsGrounded());
}

TEST_F(CharacterControllerTest, ACarPushesItAsideAndBodiesAndQueriesPassThrough) {
    Walker& walker = Person({0, 0, 0});
    Object& car = scene::NewObject("Car", {{0, 0.8f, -4}});
    car.layer = Layer::Car;
    car.Add<BoxCollider>(Vec3(1.8f, 1.2f, 4.f));
    auto& body = car.Add<RigidBody>(1200.f);
    // A kinematic body goes where MovePosition sends it, so the person cannot slow the car.
    body.SetKinematic(true);
    RunFor(0.2);

    for (int step = 0; step < 150; ++step) {
        body.MovePosition(body.Position() + Vec3(0, 0, 4.f * Time::kFixedDelta));
        Step();
    }
    const Vec3 feet = walker.GetObject().Position();
    // Half the car's width plus most of the person's radius. Either side will do, hence the
    // absolute value.
    EXPECT_GT(std::abs(feet.x), 0.9f + 0.25f) << "the car passed through the person at " << feet.x;
    EXPECT_GT(body.Position().z, 5.f);

    walker.GetObject().SetPosition({10, 0, 0});
    // The queries below run without a Step in between, so the new position has to be handed to the
    // physics world first.
    physics::SyncTransforms();
    // The ray ends 0.1 m above the ground, so only the person could stop it. The sphere sweep
    // likewise crosses x = 10 at chest height.
    EXPECT_FALSE(physics::Raycast({10, 3, 0}, -math::kUp, 2.9f));
    EXPECT_FALSE(physics::SphereCast({8, 1, 0}, 0.2f, math::kRight, 4.f));
    auto& crate = scene::NewObject("Crate", {{10, 3, 0}}).Add<RigidBody>();
    crate.GetObject().Add<BoxCollider>(Vec3(0.5f));
    RunFor(2);
    // Half the crate's 0.5 m: it lies on the ground, having fallen through the person.
    EXPECT_NEAR(crate.Position().y, 0.25f, 0.05f);
}

TEST_F(CharacterControllerTest, AFrameWithoutTimeMovesNothing) {
    Walker& walker = Person({0, 1, 0}, {3, 0, 0});
    // Called directly with zero time, where working out a velocity as distance over time would
    // divide by zero.
    walker.Get<CharacterController>()->Move({3, 0, 0}, 0.f);
    EXPECT_EQ(walker.GetObject().Position(), Vec3(0, 1, 0));
    Time::SetScale(0.f);
    RunFor(0.5);
    // The person hangs 1 m up, so this shows that gravity, too, stands still while time does.
    EXPECT_EQ(walker.GetObject().Position(), Vec3(0, 1, 0));
    EXPECT_EQ(walker.Get<CharacterController>()->Velocity(), Vec3(0.f));
}

}  // namespace
