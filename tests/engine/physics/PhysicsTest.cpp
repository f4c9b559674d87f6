/*
 * Runs small scenes through the physics engine and checks collision reports, mass properties,
 * movement, triggers and queries. Crates are unit cubes, so they rest with their centre at y =
 * 0.5, and Road is a flat mesh at y = 0 made of many triangles. A Witness on an object records the
 * hooks it receives, and the tests compare that record after running simulated time.
 */
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;

struct Witness : Component {
    std::vector<std::string> events;
    Vec3 relativeVelocity;
    Vec3 normal;
    std::function<void(const Collision&)> onHit;

    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("hit " + collision.collider.GetObject().name);
        relativeVelocity = collision.relativeVelocity;
        // Relies on a reported collision having at least one contact.
        normal = collision.contacts.front().normal;
        // Comes last because the callback may destroy this very object.
        if (onHit) onHit(collision);
    }
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.GetObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.GetObject().name); }
};

class Physics : public EngineTest {
protected:
    static BoxCollider& Box(std::string name, Vec3 position, Vec3 size = math::kOne) {
        return scene::NewObject(std::move(name), {position}).Add<BoxCollider>(size);
    }

    static RigidBody& Crate(Vec3 position) { return Box("crate", position).GetObject().Add<RigidBody>(); }

    /// A strip along z, of triangles a metre long.
    static MeshCollider& Road(int length) {
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        for (uint32_t z = 0; z <= static_cast<uint32_t>(length); ++z) {
            vertices.insert(vertices.end(), {Vec3(-5, 0, z), Vec3(5, 0, z)});
            // Each row adds a left vertex 2z and a right one 2z + 1, and from the second row on
            // closes a square with two triangles. For z = 1 these are 0, 2, 3 and 0, 3, 1, in an
            // order whose cross product points up.
            if (z > 0) indices.insert(indices.end(), {2 * z - 2, 2 * z, 2 * z + 1, 2 * z - 2, 2 * z + 1, 2 * z - 1});
        }
        return scene::NewObject("road").Add<MeshCollider>(vertices, indices);
    }
};

TEST_F(Physics, ADroppedBodyReportsOneImpactThenSleepsUntilItsFloorGoes) {
    MeshCollider& road = Road(10);
    // The underside starts 5 m above the road, so the impact comes at sqrt(2 * 9.81 * 5), about
    // 9.9 m/s. The reported velocity is that of the other side relative to the crate, hence
    // positive.
    RigidBody& crate = Crate({0, 5.5f, 5});
    Witness& witness = crate.GetObject().Add<Witness>();
    RunFor(5);

    // The crate lands across a seam and touches several triangles, which must still count as one
    // hit.
    EXPECT_THAT(witness.events, ElementsAre("hit road"));
    EXPECT_NEAR(witness.relativeVelocity.y, 9.9f, 0.3f);
    EXPECT_GT(witness.normal.y, 0.99f);
    EXPECT_NEAR(crate.GetObject().Position().y, 0.5f, 0.03f);
    EXPECT_TRUE(crate.IsSleeping());

    // Nothing touches the sleeping crate any more, so removing its support has to wake it.
    road.GetObject().Destroy();
    RunFor(1);
    EXPECT_LT(crate.Position().y, -2.f);
}

TEST_F(Physics, MassPropertiesComeFromChildCollidersAndStayOnceSet) {
    RigidBody& body = scene::NewObject("body").Add<RigidBody>(12.f);
    Object& part = body.GetObject().AddChild("part", {{0, 1, 0}});
    part.Add<BoxCollider>(Vec3(1, 2, 3));
    // A trigger adds no mass; a sphere this large would swamp the box's values if it did.
    part.Add<SphereCollider>(9.f).SetTrigger(true);
    EXPECT_TRUE(math::Approximately(body.CenterOfMass(), {0, 1, 0}));
    // A solid box has m/12 times the sum of the squares of its two other sides: with 12 kg and
    // sides 1, 2, 3 that is 4 + 9, 1 + 9 and 1 + 4.
    EXPECT_LT(math::Distance(body.Inertia(), {13, 10, 5}), 0.01f);

    body.SetCenterOfMass({0, 0, 1});
    body.SetInertia({2, 2, 2});
    // Losing the last solid collider must not bring back computed values.
    part.Destroy();
    // An impulse of 12 on 12 kg gives 1 m/s. It acts 1 m from the centre of mass set above, so its
    // turning effect is 12, and an inertia of 2 makes that 6 rad/s.
    body.AddForceAt({12, 0, 0}, {0, 0, 2}, Push::Impulse);
    EXPECT_TRUE(math::Approximately(body.Velocity(), {1, 0, 0}));
    EXPECT_TRUE(math::Approximately(body.AngularVelocity(), {0, 6, 0}));
}

TEST_F(Physics, TheObjectMovesSmoothlyAndTeleportsItsBody) {
    frameTime = 0.007;
    RigidBody& crate = Crate({});
    crate.useGravity = false;
    crate.SetVelocity({0, 0, 10});
    RunFor(0.1);
    const float before = crate.GetObject().Position().z;
    Step();
    const float stride = crate.GetObject().Position().z - before;
    Step(6);
    // One measured frame and six more have to cover seven equal strides, so the object must move
    // by frame time and not in jumps of whole physics steps.
    EXPECT_NEAR(crate.GetObject().Position().z, before + 7 * stride, 1e-3f);

    crate.GetObject().SetPosition({50, 0, 0});
    EXPECT_EQ(crate.Position(), Vec3(50, 0, 0));
    Step(2);
    // Exactly 50: after a teleport the object must not be blended with its old position.
    EXPECT_EQ(crate.GetObject().Position().x, 50.f);
}

TEST_F(Physics, TriggersNoticeKinematicBodiesAndStopNothing) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {400, 4, 400});
    zone.SetTrigger(true);
    // Stands inside the zone from the start, but has no body, so it must not appear among the
    // events.
    Box("wall", {0, 0, 0});
    Witness& witness = zone.GetObject().Add<Witness>();
    RigidBody& crate = Crate({9, 9, 0});
    crate.SetKinematic(true);
    RunFor(0.1);
    // From y = 9 to the middle of the zone, which spans -2 to 2.
    crate.MovePosition({9, 0, 0});
    RunFor(0.5);
    EXPECT_THAT(witness.events, ElementsAre("enter crate"));
    // Once the move is done, a kinematic body must not keep the velocity that carried it.
    EXPECT_EQ(crate.Velocity(), math::kZero);

    crate.SetKinematic(false);
    RunFor(1);
    // As a dynamic body the crate falls out through the zone's underside, since a trigger holds
    // nothing up.
    EXPECT_THAT(witness.events, ElementsAre("enter crate", "exit crate"));
}

TEST_F(Physics, AnythingMayBeDestroyedInsideACollisionHook) {
    // A Ref and not a plain reference, because the floor is destroyed during the run and the check
    // at the end asks whether it is gone.
    const Ref<Object> floor = Box("floor", {0, -1, 0}, {20, 1, 20}).GetObject();
    int hits = 0;
    for (float x : {-2.f, 2.f}) {
        Object& crate = Crate({x, 1, 0}).GetObject();
        crate.Add<Witness>().onHit = [&](const Collision& collision) {
            ++hits;
            collision.ownCollider.GetObject().Destroy();
            collision.GetObject().Destroy();
            // Creating a body inside the hook must work too. This one has no Witness and so adds
            // nothing to the count.
            Crate({0, 9, 0}).AddForce(math::kUp);
        };
        // A second Witness on the same crate: the first destroys their object, so this one must
        // not be called. The other crate lands at the same moment, but its floor is gone, which
        // leaves one hit in all.
        crate.Add<Witness>().onHit = [&](const Collision&) { ++hits; };
    }
    RunFor(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(floor);
}

TEST_F(Physics, ASlidingBodyDoesNotCatchOnSeams) {
    Road(100).material = std::make_shared<PhysicsMaterial>(
        PhysicsMaterial{.friction = 0.f, .frictionCombine = PhysicsMaterial::Combine::Minimum});
    // Starts 2 cm deep in the road, so it presses on the seams from the first step.
    RigidBody& crate = Crate({0, 0.48f, 2});
    crate.continuous = true;
    crate.SetVelocity({0, 0, 23});
    RunFor(3);
    EXPECT_NEAR(crate.Velocity().z, 23.f, 0.2f);
    // 2 + 23 * 3 = 71, the distance without any loss at the seams.
    EXPECT_NEAR(crate.Position().z, 71.f, 1.f);
}

TEST_F(Physics, AFastContinuousBodyDoesNotPassThroughAWall) {
    // Pitched by 90 degrees, the strip hangs from y = 5 to y = -5 at z = 21.3, a wall without
    // thickness.
    Road(10).GetObject().SetPose({{0, 5, 21.3f}, math::Euler(90, 0, 0)});
    RigidBody& crate = Crate({});
    crate.continuous = true;
    crate.useGravity = false;
    // Unstopped, the crate would be 60 m away after 0.4 s.
    crate.SetVelocity({0, 0, 150});
    Witness& witness = crate.GetObject().Add<Witness>();
    RunFor(0.4);
    EXPECT_LT(crate.Position().z, 21.3f);
    EXPECT_NEAR(witness.relativeVelocity.z, -150.f, 1.f);
}

TEST_F(Physics, QueriesRespectFiltersAndSkipTheColliderTheyStartIn) {
    Road(10).GetObject().layer = Layer::Road;
    RigidBody& crate = Crate({0, 2, 5});
    Box("zone", {0, 4, 5}).SetTrigger(true);
    scene::NewObject("ball", {{0, 6, 5}}).Add<SphereCollider>();
    const auto distanceDown = [](const QueryFilter& filter) {
        return physics::Raycast({0, 6, 5}, math::kDown, math::kInfinity, filter).value().distance;
    };
    // The ray starts inside the ball, which is skipped, and passes the trigger, so it meets the
    // crate's top at 2.5. With triggers it stops at the zone's top, 4.5, and without the crate at
    // the road, 0.
    EXPECT_NEAR(distanceDown({}), 3.5f, 1e-3f);
    EXPECT_NEAR(distanceDown({.triggers = true}), 1.5f, 1e-3f);
    EXPECT_NEAR(distanceDown({Layer::Road}), 6.f, 1e-3f);
    EXPECT_NEAR(distanceDown({.ignoredBody = &crate}), 6.f, 1e-3f);

    const RayHit swept = physics::SphereCast({3, 2, 5}, 0.5f, math::kDown, 9).value();
    // From y = 2 a sphere of radius 0.5 touches the road after 1.5 m; the distance is that of its
    // centre, the point that of the contact.
    EXPECT_NEAR(swept.distance, 1.5f, 0.01f);
    EXPECT_LT(math::Distance(swept.point, {3, 0, 5}), 0.02f);

    std::array<Collider*, 4> buffer;
    // The sphere spans 0.05 to 1.45, just between the road and the crate's underside at 1.5. The
    // box below takes half sizes and spans -0.05 to 1.55, so it touches both.
    EXPECT_EQ(physics::OverlapSphere({0, 0.75f, 5}, 0.7f, buffer).size(), 0u);
    EXPECT_EQ(physics::OverlapBox({{0, 0.75f, 5}}, Vec3(0.8f), buffer).size(), 2u);
    EXPECT_LT(math::Distance(crate.Get<Collider>()->ClosestPoint({4, 2, 5}), {0.5f, 2, 5}), 0.01f);
    crate.SetDetectCollisions(false);
    EXPECT_NEAR(distanceDown({}), 6.f, 1e-3f);
}

}  // namespace
