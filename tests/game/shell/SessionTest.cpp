/*
 * Runs an offline drive from choosing a car to respawning it. StartDrive puts the car index into
 * the store, builds the session and steps once, by which time the car is spawned and its play
 * counted. Respawn points are found by tag, and the tests move the car by teleporting it, then
 * compare positions.
 */
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/carsystems/respawn/NonPlayableZone.h"
#include "game/carsystems/respawn/RoadRespawn.h"
#include "game/online/MultiplayerModes.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "support/EngineTest.h"

namespace {

// Without gravity the car stays where it is put, so positions can be compared exactly.
void BuildFloatingCar(Object& car) {
    car.Add<RigidBody>().useGravity = false;
    car.Add<BoxCollider>(Vec3(1));
    car.Add<RoadRespawn>();
}

void AddRespawnPoint(Vec3 position) {
    scene::NewObject("point", {position}).tag = "RespawnPoint";
}

class Session : public EngineTest {
protected:
    GameManager& StartDrive(int carIndex) {
        // Has to be set before the step below, in which the session reads it to spawn the car.
        store.inGameData->CurrentCar = carIndex;
        GameManager& session = BuildSession();
        Step();
        return session;
    }

    DataHandler& store = scene::NewManager<DataHandler>();

private:
    static GameManager& BuildSession() {
        const BuildScope scope;
        auto& session = scene::NewManager<GameManager>();
        // Twenty entries make 0 to 19 the valid indexes, so 20 is the first one refused.
        session.Cars.assign(20, {"car", BuildFloatingCar});
        session.spawnPoint = scene::NewObject("spawn", {{100, 0, 0}});
        return session;
    }
};

TEST_F(Session, APoliceCarFallsBackToTheUsualPoseAndCountsTwoPlays) {
    store.currentMultiplayerMode = MultiplayerModes::Roleplay;  // Left over, with no police cars listed.
    const GameManager& session = StartDrive(19);

    EXPECT_EQ(session.car->Position().x, 100);
    // One drive in car 19 adds two plays, not one.
    EXPECT_EQ(store.inGameData->playerData.carPlayCount[19], 2);
    EXPECT_EQ(store.inGameData->playerData.favouriteCar, 19);
}

TEST_F(Session, ACarIndexFromABadSaveSpawnsNothing) {
    LogWatcher::ExpectError("Invalid offline car index 20.");
    EXPECT_FALSE(StartDrive(20).car);
}

TEST_F(Session, ARespawnPicksTheNearestPointOnTheMapAndThenCoolsDown) {
    AddRespawnPoint({110, 0, 0});
    // Seen from the spawn at x = 100, this point is 2 away on the map but 50 below; the other is
    // 10 away. It wins only because height is ignored.
    AddRespawnPoint({102, -50, 0});
    GameManager& session = StartDrive(0);
    session.car->Get<RigidBody>()->SetVelocity({0, 0, 30});
    session.RespawnCar();
    RunFor(0.2);
    // The car is set 0.75 above the point, from -50 to -49.25. z is still 0, so the speed of 30
    // was cleared; otherwise 0.2 s would have carried it 6 further.
    EXPECT_EQ(session.car->Position(), Vec3(102, -49.25f, 0));

    session.ResetAndTeleportCar({{120, 0, 0}});
    // Comes within the cool-down of the first respawn and is ignored, so the car stays at 120.
    session.RespawnCar();
    RunFor(0.2);
    EXPECT_EQ(session.car->Position().x, 120);
}

TEST_F(Session, AForbiddenZoneRespawnsOnlyACarThatStays) {
    AddRespawnPoint({0, 0, 0});
    Object& zone = scene::NewObject("water", {{200, 0, 0}});
    zone.Add<BoxCollider>(Vec3(20)).SetTrigger(true);
    zone.Add<NonPlayableZone>();
    GameManager& session = StartDrive(0);

    session.ResetAndTeleportCar({{200, 0, 0}});
    RunFor(2);
    // Leaves after 2 s, before the zone acts. The 2 s outside show that the pending respawn was
    // called off, and the 3 s stay below shows that it starts afresh.
    session.ResetAndTeleportCar({{100, 0, 0}});
    RunFor(2);
    EXPECT_EQ(session.car->Position().x, 100);

    session.ResetAndTeleportCar({{200, 0, 0}});
    RunFor(3);
    EXPECT_EQ(session.car->Position().x, 0);
}

}  // namespace
