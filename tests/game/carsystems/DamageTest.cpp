/*
 * Damages a car by a real crash, by direct impacts and by room calls, then checks the shell,
 * bumpers, paint, windows and smoke. In the Damage tests RealisticCarDamage takes the hit and the
 * other parts are reached through it. Bumper and Glass build one component alone to test
 * thresholds and faulty setup. Impact points and directions are in the car's own space, with the
 * front at positive z. Damage adds up until Repair, so tests that need a fresh car call it between
 * hits.
 */
#include <gmock/gmock.h>

#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/CarPaintDamage.h"
#include "game/carsystems/damage/CarWindowDamage.h"
#include "game/carsystems/damage/NetworkCarDamage.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"
#include "net/rooms/View.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"

namespace {

class Damage : public testing::Test, public PadDrive {
protected:
    Damage() {
        BeginDrive();
        // The car exists only after BeginDrive, so the reference positions are taken here, before
        // any hit can move a vertex.
        undamaged = Shell().Positions();
    }

    RealisticCarDamage& Body() const { return *Car().Get<RealisticCarDamage>(); }
    BumperDamage& Front() const { return *Body().frontBumper; }
    BumperDamage& Rear() const { return *Body().rearBumper; }
    const Mesh& Shell() const { return *Body().bodyMeshFilters.front()->mesh; }
    float Paint(const char* value) const {
        // Paint that was never written reads as 0, the same as undamaged paint.
        return Body().paintDamage->bodyPaintRenderer->SlotValues(0).FindFloat(value).value_or(0.f);
    }
    /// How far the shell's vertices have moved in all.
    float Dented() const {
        float total = 0.f;
        for (size_t index = 0; index < Shell().vertices.size(); ++index) {
            // Lengths are summed, not vectors, so that dents in opposite directions cannot cancel
            // out.
            total += math::Length(Shell().vertices[index].position - undamaged[index]);
        }
        return total;
    }

    std::vector<Vec3> undamaged;
};

TEST_F(Damage, ACrashIntoAWallDentsTheShellBendsTheBumperAndScuffsThePaintUntilTheRepairButton) {
    Object& wall = scene::NewObject("Wall", {{0.f, 1.f, 30.f}});
    wall.Add<BoxCollider>(Vec3(20.f, 2.f, 1.f));
    Press("Gas").Await("the crash", [&] { return Body().TotalHits() > 0; }, 20);
    Release("Gas").RunFor(1);

    EXPECT_GT(Dented(), 0.05f);
    // The force of a driven crash is not fixed, so the bumper may either bend or fall off. The
    // repair has to undo both, which is why its parent is checked afterwards.
    EXPECT_TRUE(Front().IsBent() || Front().IsDetached());
    EXPECT_GT(Paint("_FrontDamage"), 0.f);
    EXPECT_FLOAT_EQ(Paint("_RearDamage"), 0.f);
    EXPECT_FALSE(Rear().IsBent());

    Tap("Repair - Button");
    EXPECT_FLOAT_EQ(Dented(), 0.f);
    EXPECT_FALSE(Front().IsBent() || Front().IsDetached());
    EXPECT_EQ(Front().GetObject().Parent(), Car().Find("Body"));
    EXPECT_FLOAT_EQ(Paint("_FrontDamage"), 0.f);
    EXPECT_EQ(Body().TotalHits(), 0);
}

TEST_F(Damage, HitsGoToTheBumperAtTheirEndAndTheEighthStartsTheSmoke) {
    struct Case {
        Vec3 point;
        bool front, rear;
    };
    // One point at the front, one on the side and one at the rear. The side hit must dent the
    // shell and leave both bumpers straight. Each hit is aimed from its point towards the car's
    // origin.
    for (const Case& hit : {Case{{0.2f, 0.5f, 2.f}, true, false},
                            {{1.f, 0.5f, 0.5f}, false, false},
                            Case{{-0.2f, 0.5f, -2.f}, false, true}}) {
        Body().Repair();
        Body().ApplyImpact(hit.point, math::kZero - math::Normalize(hit.point), 0.4f);
        EXPECT_EQ(std::pair(Front().IsBent(), Rear().IsBent()), std::pair(hit.front, hit.rear)) << hit.point.x;
        EXPECT_GT(Dented(), 0.f);
    }
    Body().Repair();
    // The check comes before the hit, so the last pass still sees no smoke after seven hits. The
    // repair above matters: the loop before it leaves one hit on the count.
    for (int hit = 1; hit <= 8; ++hit) {
        EXPECT_FALSE(Body().smokeEffect->IsActiveSelf()) << hit;
        Body().ApplyImpact({1.f, 0.5f, 0.f}, {-1.f, 0.f, 0.f}, 0.1f);
    }
    EXPECT_TRUE(Body().smokeEffect->IsActiveSelf());
}

TEST_F(Damage, AHardHitDropsTheBumperAsABodyAndABrokenWindowShowsFullyCracked) {
    Body().ApplyImpact({0.f, 0.5f, 2.2f}, {0.f, 0.f, -1.f}, 0.9f);
    RunFor(1);
    EXPECT_TRUE(Front().IsDetached());
    EXPECT_NE(Front().GetObject().Parent(), Car().Find("Body"));
    // A dropped bumper leaves the car's hierarchy and gets a rigid body of its own, so it moves
    // apart from the car.
    EXPECT_NE(Front().Get<RigidBody>(), nullptr);
    EXPECT_TRUE(Body().windowDamage->IsBroken());
    EXPECT_EQ(Body().windowDamage->windowRenderer->SlotValues(0).FindFloat("_FrontDamage"), 1.f);
}

TEST_F(Damage, ReplaySnapshotsShareTheDentsUntilTheNextHitAndPutThemBack) {
    Durvane::VehicleState first, second, damaged;
    Body().SaveState(first);
    // With no hit between them, both snapshots must hold the same meshVertices. The next hit may
    // not change what they hold, or loading the first one below would not bring the dents back to
    // 0.
    Body().SaveState(second);
    EXPECT_EQ(first.meshVertices, second.meshVertices);

    Body().ApplyImpact({0.1f, 0.6f, 2.1f}, {0.f, 0.f, -1.f}, 0.5f);
    RunFor(1);
    Body().SaveState(damaged);
    EXPECT_NE(damaged.meshVertices, first.meshVertices);
    const Quat bent = Front().GetObject().LocalRotation();

    Body().LoadState(first);
    EXPECT_FLOAT_EQ(Dented(), 0.f);
    EXPECT_FALSE(Front().IsBent());
    // No frame runs between loading and checking, so the bent pose has to be put back directly and
    // not played again as a new hit.
    Body().LoadState(damaged);
    EXPECT_GT(Dented(), 0.f);
    EXPECT_TRUE(Front().IsBent());
    EXPECT_LT(math::Angle(Front().GetObject().LocalRotation(), bent), 0.01f);
}

TEST_F(Damage, ASlowFrameNeitherHangsADenseStepNorLetsTheWobbleRunAway) {
    // A copy is changed, so that the data the car was built with stays as it is. The bumper holds
    // its own pointer and needs the new data as well.
    auto data = std::make_shared<CarDamageData>(*Body().damageData);
    // A loop that advances by this step would never end at 0, so ApplyImpact has to return in
    // spite of it.
    data->vertexStep = 0;
    Body().damageData = data;
    Front().damageData = data;
    Body().ApplyImpact({0.f, 0.5f, 2.f}, {0.f, 0.f, -1.f}, 0.3f);
    // Two seconds are now only eight frames. A spring moved on in such long steps can overshoot
    // further each time; the bumper must end within 0.1 of its resting place.
    frameTime = 0.25;
    RunFor(2);
    const Vec3 place = Front().GetObject().LocalPosition();
    EXPECT_TRUE(std::isfinite(place.z) && math::Length(place - Front().GetLocalPositionRelativeToCar()) < 0.1f);
}

TEST_F(Damage, TheRoomIsHeardOnlyFromTheOwnerAndItsForceIsClamped) {
    NetworkCarDamage& network = *Car().Get<NetworkCarDamage>();
    // The calls are made directly with a made-up sender. Without ownsView none of the three may
    // have any effect.
    network.RPC_ApplyImpact({.actor = 2, .ownsView = false}, {0.f, 0.5f, 2.f}, {0.f, 0.f, -1.f}, 0.5f);
    network.RPC_Repair({.actor = 2});
    network.RPC_DetachBumper({.actor = 2}, true);
    EXPECT_EQ(Body().TotalHits(), 0);
    EXPECT_FALSE(Front().IsDetached());

    // A force of 7 from the owner still counts as one hit, but marks the rear by only 0.1.
    network.RPC_ApplyImpact({.actor = 1, .ownsView = true}, {0.f, 0.5f, -2.f}, {0.f, 0.f, 1.f}, 7.f);
    EXPECT_EQ(Body().TotalHits(), 1);
    EXPECT_FLOAT_EQ(Paint("_RearDamage"), 0.1f);
    // A point far outside the car and a force that is not a number are dropped whole, so the count
    // stays at 1. A NaN that reached the bumper would stay in its position, hence the check after
    // more frames.
    network.RPC_ApplyImpact({.actor = 1, .ownsView = true}, {1e6f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.5f);
    network.RPC_ApplyImpact({.actor = 1, .ownsView = true}, {0.f, 0.5f, 2.f}, {0.f, 0.f, -1.f}, std::nanf(""));
    EXPECT_EQ(Body().TotalHits(), 1);
    RunFor(0.5f);
    EXPECT_TRUE(std::isfinite(Front().GetObject().LocalPosition().z));
}

class Bumper : public EngineTest {};

TEST_F(Bumper, KeepsItsMountFromCreationSoThatAnEarlyRepairPutsItBack) {
    Object& car = scene::NewObject("Car");
    Object& mount = car.AddChild("Body");
    Object* bumper = nullptr;
    {
        const BuildScope scope;
        bumper = &mount.AddChild("Bumper", {{0.f, 0.4f, 2.f}});
        auto& damage = bumper->Add<BumperDamage>();
        damage.damageData = std::make_shared<CarDamageData>();
    }
    // As a buffered call that comes in before the first frame.
    auto& damage = *bumper->Get<BumperDamage>();
    // No Step has run yet. A mount that was first recorded in a frame would be missing here, or be
    // taken after the detachment, and the repair would have no parent to return to.
    damage.DetachVisual();
    damage.Repair();
    EXPECT_EQ(bumper->Parent(), &mount);
    EXPECT_EQ(bumper->LocalPosition(), Vec3(0.f, 0.4f, 2.f));
}

TEST_F(Bumper, AHitAtTheDetachThresholdDropsItAndOneBelowTheBendOnlyWobbles) {
    const auto data = std::make_shared<CarDamageData>();
    Object& mount = scene::NewObject("Body");
    auto& bumper = mount.AddChild("Bumper").Add<BumperDamage>();
    bumper.damageData = data;
    bumper.revealedDetailsObject = mount.AddChild("Details");
    bumper.revealedDetailsObject->SetActive(false);
    Step();

    // Just below the bend threshold the bumper stays straight, yet the details behind it are
    // already revealed. Both thresholds are inclusive, as the hits at their exact values show.
    bumper.ReceiveHit(data->bumperBendThreshold - 0.01f, 0.f, 0.f, {0.f, 0.f, -1.f}, false);
    EXPECT_FALSE(bumper.IsBent());
    EXPECT_TRUE(bumper.revealedDetailsObject->IsActiveSelf());
    bumper.ReceiveHit(data->bumperBendThreshold, 0.2f, 0.2f, {0.f, 0.f, -1.f}, false);
    EXPECT_TRUE(bumper.IsBent());
    bumper.ReceiveHit(data->bumperDetachThreshold, 0.f, 0.f, {0.f, 0.f, -1.f}, false);
    EXPECT_TRUE(bumper.IsDetached());
    // A detached bumper saves this fixed rotation and not the bend from the hit before.
    EXPECT_EQ(bumper.GetLocalRotationForSave(), Quat(1.f, 0.f, 0.f, 0.f));
}

class Glass : public EngineTest {};

TEST_F(Glass, AWrongSlotIsReportedAndLeavesTheWindowUntouched) {
    LogWatcher::ExpectError("[CarWindowDamage] Invalid material index.");
    MeshRenderer* glass = nullptr;
    CarWindowDamage* window = nullptr;
    {
        const BuildScope scope;
        Object& car = scene::NewObject("Car");
        glass = &car.Add<MeshRenderer>(std::make_shared<Mesh>(), Material::Create({}));
        window = &car.Add<CarWindowDamage>();
        window->windowRenderer = glass;
        window->windowMaterialIndex = -1;
    }
    Step();
    // A hit and a loaded state are the two ways to the paint value. Has() proves that neither
    // wrote to the slot, which a value of 0 would leave open.
    window->RegisterHit({}, 1.f, DamageZone::Front);
    window->LoadState(0.5f, true);
    EXPECT_FALSE(glass->SlotValues(0).Has("_FrontDamage"));
}

}  // namespace
