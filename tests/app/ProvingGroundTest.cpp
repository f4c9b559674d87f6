/*
 * Runs the proving ground's tools against live objects: spline queries, car switching, the AI's
 * lap, rewinding, bikes and a networked room. Every case but the spline one opens a named scene
 * through `Open`, lets time run, and then compares speeds or positions with loose bounds, so the
 * cases pin behaviour and not exact physics. Keys pressed through the input feed stay down until
 * released, which several cases rely on across later steps.
 */
#include "app/provingground/ProvingGround.h"
#include "app/provingground/ProvingGroundPanel.h"
#include "app/provingground/samples/CarManager.h"
#include "app/provingground/samples/NetworkSample.h"
#include "app/provingground/samples/RewindReplay.h"
#include "engine/debug/DebugLines.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/AIController.h"
#include "game/vehicle/track/SplineTool.h"
#include "game/vehicle/track/Statistics.h"
#include "server/rooms/RoomServer.h"
#include "support/EngineTest.h"

namespace {

using namespace Durvane;

class ProvingGround : public EngineTest {
protected:
    void Open(const char* name) {
        provingground::RegisterContent();
        const auto load = scene::Load(name);
        Await("the scene", [&] { return load->IsDone(); });
        Step();
    }

    // The knots lie along z, so an expected position is just a z value, and equal numbers give a
    // segment of no length.
    static SplineTool& Spline(SplineTool::PathType type, std::initializer_list<float> knots) {
        const BuildScope scope;
        Object& object = scene::NewObject("Spline");
        for (const float z : knots) object.AddChild("Knot", {{0, 0, z}});
        auto& spline = object.Add<SplineTool>();
        spline.Type = type;
        return spline;
    }
};

TEST_F(ProvingGround, MovingAlongASplineEndsWhateverItsShape) {
    using enum SplineTool::PathType;
    float param = 1.5f;
    // Over z 0 and 10 a closed spline has two segments. Param 1.5 is half way back, at z 5; ten
    // units lead through z 0 to z 5 again, and the param reads 2.5, not wrapped to 0.5.
    EXPECT_NEAR(Spline(Closed, {0, 10}).moveParam(param, 10).z, 5, 1e-3f);
    EXPECT_FLOAT_EQ(param, 2.5f);
    // The param is carried over from the line before, so this move starts past the only segment
    // and must stay on the last knot.
    EXPECT_EQ(Spline(Open, {0, 10}).moveParam(param, 30).z, 10);

    param = 0;
    EXPECT_EQ(Spline(Open, {0, 10, 10}).moveParam(param, 50).z, 10);
    // Coincident knots never use up the 50 units, so the walk needs an end other than distance
    // covered.
    EXPECT_EQ(Spline(Closed, {3, 3}).moveParam(param, 50).z, 3);
    EXPECT_EQ(Spline(Closed, {3}).moveParam(param, 50), math::kZero);
    // z 13 is three tenths into the second segment, hence 1.3; the sideways 4 must not matter.
    EXPECT_NEAR(Spline(Open, {0, 10, 20, 30}).getClosestParam({4, 0, 13}), 1.3f, 0.02f);
}

TEST_F(ProvingGround, ToolsWithNothingToWorkOnDoNothing) {
    Open("RuntimeCar");
    Vehicle& car = *scene::Find<Vehicle>();
    Object& tools = car.GetObject();
    tools.Add<CarManager>().nextCar();
    auto& rewind = tools.Add<RewindReplay>();
    rewind.VehicleList = {car};
    rewind.ReplayTime = 0.01f;
    auto& ai = tools.Add<AIController>();
    ai.Active = true;
    // One knot gives the AI and the statistics no segment to follow, so the held key must still
    // drive the car.
    ai.Spline = tools.Add<Statistics>().Spline = Spline(SplineTool::PathType::Open, {0});

    input::feed::KeyDown(Key::W);
    RunFor(3);
    rewind.setState(RewindReplay::REWIND);
    RunFor(0.1);
    EXPECT_GT(car.getKMHSpeed(), 20);
}

TEST_F(ProvingGround, TheAiWaitsForTheCountdownThenLapsAndLeads) {
    Open("Circuit");
    CarManager& race = *scene::Find<CarManager>();
    const Vehicle* player = race.currentCar();
    race.nextCar();
    const Vehicle& rival = *race.currentCar();
    RunFor(2.5);
    EXPECT_LT(rival.getVelocitySize(), 0.2f);

    SplineTool& spline = *race.Spline;
    Await(
        "a lap",
        [&] {
            const Vec3 position = rival.getPosition();
            // Checked at each poll, so leaving the track fails during the lap; `HasFailure` then
            // ends the wait early.
            EXPECT_LT(math::Distance(position, spline.getPoint(spline.getClosestParam(position))), 10);
            return HasFailure() || rival.Get<Statistics>()->mLastLapTime > 0;
        },
        90);
    EXPECT_GT(rival.Get<Statistics>()->mLastLapTime, 30);
    // The player's car gets no input, so it must rank last.
    EXPECT_EQ(race.VehicleList.back().Vehicle, player);
}

TEST_F(ProvingGround, RewindingFreezesOnTheOldestMomentUntilCancelled) {
    Open("Circuit");
    const Vehicle& car = *scene::Find<CarManager>()->currentCar();
    input::feed::KeyDown(Key::W);
    RunFor(4);
    const Vec3 then = car.getPosition();
    RunFor(5);
    scene::Find<ProvingGroundPanel>()->showTelemetry = true;
    debug::ShowLines(true);
    Step(3);
    Screenshot("proving-ground");

    RewindReplay& rewind = *scene::Find<RewindReplay>();
    rewind.setState(RewindReplay::REWIND);
    // Six seconds outlast the five driven since `then`, so the car must be held at the oldest
    // moment kept, near `then`.
    RunFor(6);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_LT(math::Distance(car.getPosition(), then), 1);
    rewind.setState(RewindReplay::PLAY);
    RunFor(1);
    EXPECT_GT(car.getPosition().z, then.z + 3);
}

TEST_F(ProvingGround, BothBikesLeanIntoATurnWithoutFalling) {
    Open("Bikes");
    CarManager& bikes = *scene::Find<CarManager>();
    input::feed::KeyDown(Key::W);
    for (int bike = 0; bike < 2; ++bike, bikes.nextCar()) {
        RunFor(3);
        input::feed::KeyDown(Key::D);
        RunFor(2);
        input::feed::KeyUp(Key::D);
        const Object& object = bikes.currentCar()->GetObject();
        // A right side that points downwards is a lean into the right turn; an up vector above 0.6
        // keeps the lean under about 53 degrees.
        EXPECT_LT(object.Right().y, -0.02f) << bike;
        EXPECT_GT(object.Up().y, 0.6f) << bike;
        EXPECT_GT(bikes.currentCar()->getKMHSpeed(), 30) << bike;
    }
}

TEST_F(ProvingGround, JoiningTheTestRoomGivesACarToDrive) {
    // Port 0 lets the system pick a free port, which the client then has to be told.
    const rooms::RoomServer server({.port = 0});
    rooms::Client::Get().address = fmt::format("127.0.0.1:{}", server.Port());
    rooms::Client::Get().userId = "tester";
    Open("Network");
    scene::Find<NetworkSample>()->join();
    Await("a car", [] { return scene::Find<Vehicle>(); });
    input::feed::KeyDown(Key::W);
    RunFor(2);
    EXPECT_GT(scene::Find<Vehicle>()->getKMHSpeed(), 15);
}

}  // namespace
