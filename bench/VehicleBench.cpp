#include <memory>
#include <vector>

#include <LinearMath/btAabbUtil2.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "Allocations.h"
#include "content/cars/CarSetup.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/tires/Tire96.h"
#include "game/vehicle/tires/TireMF61.h"
#include "game/vehicle/tires/TireSimple.h"
#include "support/HeadlessEngine.h"
#include "support/TestDriver.h"

namespace {

constexpr int kStepsPerSecond = 50;
constexpr int kBulletStepsPerSecond = 250;
constexpr int kWarmUpSeconds = 10;
constexpr float kSpacing = 200.f;  ///< m, so that no two circles meet
constexpr int kCarsInARow = 10;

Vec3 StartOf(int car) {
    return Vec3(car % kCarsInARow, 0, car / kCarsInARow) * kSpacing;
}

/// The share of the cars' wheels on the ground, in percent, and the cars' mean speed in km/h.
struct Driving {
    double contactPct = 0;
    double kmh = 0;
};

/// One simulated second of cars that circle on a plane: whole frames, with the physics step and the wheels' visuals.
/// Each body moves and casts its wheels' rays 50 times a second, and runs its tyres and drivetrain 250 times; see
/// `BulletRaycast` for the yardsticks. `kmh` is the mean speed of all cars, `contact_pct` the share of wheels on the
/// ground at the end: every car circles, none lies on its belly.
void Cars(benchmark::State& state) {
    HeadlessEngine engine;
    engine.waitForAnswers = false;
    TestDriver::BuildPad();
    std::vector<Durvane::Vehicle*> cars;
    for (int car = 0; car < state.range(0); ++car) {
        cars.push_back(&FitCarSetup(TestDriver::BuildChassis({StartOf(car)}), "starter"));
        cars.back()->mStandardInput.setInputs(0.4f, 0, 0.3f, 0, 0, false);
    }
    engine.RunFor(kWarmUpSeconds);

    const int64_t before = AllocationCount();
    engine.Step(kStepsPerSecond);
    const int64_t allocations = AllocationCount() - before;
    for (auto _ : state) engine.Step(kStepsPerSecond);
    state.counters["allocations"] = static_cast<double>(allocations) / kStepsPerSecond;

    Driving driving;
    int wheels = 0;
    for (Durvane::Vehicle* car : cars) {
        driving.kmh += car->getVelocitySize() * math::kMpsToKmh / static_cast<double>(cars.size());
        for (int axle = 0; axle < car->getAxleCount(); ++axle) {
            for (Durvane::Wheel* wheel : {&car->getAxle(axle)->getLeftWheel(), &car->getAxle(axle)->getRightWheel()}) {
                driving.contactPct += wheel->hasContact();
                ++wheels;
            }
        }
    }
    state.counters["kmh"] = driving.kmh;
    state.counters["contact_pct"] = driving.contactPct * 100 / wheels;
}

/// Bullet's own ray-cast vehicle, of the starter car's size and weight.
struct RaycastCar {
    static constexpr float kMass = 1300.f;

    btBoxShape shape{{0.85f, 0.5f, 2.1f}};
    btRigidBody body{kMass, nullptr, &shape, {900.f, 2200.f, 500.f}};
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle;

    RaycastCar(btDynamicsWorld& world, btVehicleRaycaster& raycaster, Vec3 start) : vehicle(tuning, &body, &raycaster) {
        body.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), {start.x, 0.8f, start.z}));
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setDamping(0.1f, 0.1f);
        tuning.m_suspensionStiffness = 27.f;
        tuning.m_suspensionCompression = tuning.m_suspensionDamping = 2.3f;
        vehicle.setCoordinateSystem(0, 1, 2);
        for (int wheel = 0; wheel < 4; ++wheel) {
            const bool front = wheel < 2;
            const btVector3 hub(wheel % 2 ? 0.75f : -0.75f, -0.3f, front ? 1.3f : -1.3f);
            vehicle.addWheel(hub, {0, -1, 0}, {-1, 0, 0}, 0.26f, kStandardWheelRadius, tuning, front);
            vehicle.setSteeringValue(front ? 0.19f : 0.f, wheel);
            vehicle.applyEngineForce(front ? 0.f : 700.f, wheel);
        }
        world.addRigidBody(&body);
        world.addAction(&vehicle);
    }
};

/// Bullet's stock ray test, through the world's broadphase, with the box's own exact one for boxes: Bullet's
/// iterative ray tests, the default one and the GJK one alike, lose a box as large as the pad a few hundred metres from
/// its middle, where its cars then lie on their bellies. Bullet's slab test of a ray against a box is what a Bullet
/// user would pick for such a ground, as ours tests a ray against a box.
struct RayAgainstBoxes : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;

    /// Called for each object whose bounds the ray crosses: a box is tested here, and is left out of Bullet's test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;

        const btVector3 half = static_cast<const btBoxShape&>(*object.getCollisionShape()).getHalfExtentsWithMargin();
        const btTransform& place = object.getWorldTransform();
        btScalar fraction = m_closestHitFraction;
        btVector3 normal;
        // A ray from inside, such as from the car's own body, meets the box at once: it does not count, as with ours.
        if (btRayAabb(place.invXform(m_rayFromWorld), place.invXform(m_rayToWorld), -half, half, fraction, normal) &&
            fraction > 0) {
            auto& self = const_cast<RayAgainstBoxes&>(*this);
            self.m_closestHitFraction = fraction;
            self.m_collisionObject = &object;
            self.m_hitNormalWorld = place.getBasis() * -normal;  // the slab test's points into the box
            self.m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
        }
        return false;
    }
};

class ExactRaycaster : public btVehicleRaycaster {
public:
    explicit ExactRaycaster(btDynamicsWorld& world) : world(world) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RayAgainstBoxes callback(from, to);
        world.rayTest(from, to, callback);
        const btRigidBody* body = callback.hasHit() ? btRigidBody::upcast(callback.m_collisionObject) : nullptr;
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    btDynamicsWorld& world;
};

/// The ground that Bullet's cars drive on: a plane, or the box that our cars drive on.
enum class Ground { Plane, Box };

/// The yardstick for `Cars`: the same scene with Bullet's vehicle, whose whole world is stepped `stepsPerSecond` times
/// a simulated second; `kmh` and `contact_pct` as there. Ours moves its bodies and casts its rays at `kStepsPerSecond`
/// and runs only its tyres and drivetrain at `kBulletStepsPerSecond`, where Bullet's vehicle has a friction rule of a
/// few lines. Like is compared with like at our body rate: Bullet at `kStepsPerSecond` moves as many bodies and casts
/// as many rays as ours, and what ours costs beyond it is its tyres and drivetrain. Bullet at `kBulletStepsPerSecond`
/// steps its whole world five times as often as ours does, and is no measure of our bodies and rays.
void BulletRaycast(benchmark::State& state, Ground groundKind, int stepsPerSecond) {
    // Declared before the world, whose destructor still looks at them.
    constexpr float kPadHalfSize = 10'000.f;  ///< m, as the pad that our cars drive on
    btStaticPlaneShape plane({0.f, 1.f, 0.f}, 0.f);
    btBoxShape box({kPadHalfSize, 1.f, kPadHalfSize});
    btRigidBody ground(0.f, nullptr, groundKind == Ground::Box ? static_cast<btCollisionShape*>(&box) : &plane);
    if (groundKind == Ground::Box) ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, -1.f, 0.f}));
    std::vector<std::unique_ptr<RaycastCar>> cars;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btDefaultVehicleRaycaster stockRaycaster(&world);
    ExactRaycaster exactRaycaster(world);
    btVehicleRaycaster& raycaster =
        groundKind == Ground::Box ? static_cast<btVehicleRaycaster&>(exactRaycaster) : stockRaycaster;
    world.setForceUpdateAllAabbs(false);
    world.addRigidBody(&ground);
    for (int car = 0; car < state.range(0); ++car)
        cars.push_back(std::make_unique<RaycastCar>(world, raycaster, StartOf(car)));

    const auto runSecond = [&] {
        for (int step = 0; step < stepsPerSecond; ++step) world.stepSimulation(1.f / stepsPerSecond, 0);
    };
    for (int second = 0; second < kWarmUpSeconds; ++second) runSecond();
    for (auto _ : state) runSecond();
    Driving driving;
    for (const auto& car : cars) {
        driving.kmh += car->body.getLinearVelocity().length() * math::kMpsToKmh / static_cast<double>(cars.size());
        for (int wheel = 0; wheel < car->vehicle.getNumWheels(); ++wheel)
            driving.contactPct += car->vehicle.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
    }
    state.counters["kmh"] = driving.kmh;
    state.counters["contact_pct"] = driving.contactPct * 100 / (4.0 * static_cast<double>(cars.size()));
}

/// One evaluation of a tyre model from scratch, over slips, loads and cambers that a drifting car sees: the load
/// changes every 16th call, but the model keeps nothing between calls.
template <class Model>
void Tire(benchmark::State& state) {
    Model tire;
    tire.init();
    std::vector<Vec4> slips;  // load, slip ratio, slip angle, camber
    for (const float load : {1500.f, 4000.f}) {
        for (const float ratio : {-0.2f, 0.f, 0.04f, 0.3f}) {
            for (const float angle : {-0.5f, 0.01f, 0.1f, 0.8f}) slips.push_back({load, ratio, angle, 0.02f});
        }
    }
    for (auto _ : state) {
        for (const Vec4& slip : slips) {
            tire.calculate(slip.x, slip.y, slip.z, slip.w, 2.f, 0.3f, 20.f);
            benchmark::DoNotOptimize(tire.mLateralForce);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(slips.size()));
}

/// One evaluation of a tyre model as a wheel calls it, with the terms that it keeps: the slips change at every call
/// (a sub-step at 250 Hz), the load at every fifth (a body step at 50 Hz), the camber, pressure and radius never.
template <class Model>
void TireOnAWheel(benchmark::State& state) {
    constexpr int kSubSteps = 5;
    Model tire;
    tire.init();
    const std::unique_ptr<Durvane::Tire::LoadTerms> terms = tire.newLoadTerms();
    const std::vector<float> loads{1500.f, 2600.f, 4000.f, 3300.f, 2100.f, 1200.f, 3700.f};
    std::vector<Vec2> slips;  // slip ratio, slip angle
    for (const float ratio : {-0.2f, 0.f, 0.04f, 0.3f}) {
        for (const float angle : {-0.5f, 0.01f, 0.1f, 0.8f}) slips.push_back({ratio, angle});
    }
    const size_t calls = loads.size() * kSubSteps * slips.size();  // each slip meets each load at each sub-step
    for (auto _ : state) {
        for (size_t call = 0; call < calls; ++call) {
            const Vec2 slip = slips[call % slips.size()];
            tire.calculate(terms.get(), loads[call / kSubSteps % loads.size()], slip.x, slip.y, 0.02f, 2.f, 0.3f, 20.f);
            benchmark::DoNotOptimize(tire.mLateralForce);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls));
}

}  // namespace
BENCHMARK_TEMPLATE(Tire, Durvane::Tire96)->Name("Vehicle/Tire96");
BENCHMARK_TEMPLATE(Tire, Durvane::TireMF61)->Name("Vehicle/TireMF61");
BENCHMARK_TEMPLATE(Tire, Durvane::TireSimple)->Name("Vehicle/TireSimple");
BENCHMARK_TEMPLATE(TireOnAWheel, Durvane::Tire96)->Name("Vehicle/Tire96/Wheel");
BENCHMARK_TEMPLATE(TireOnAWheel, Durvane::TireMF61)->Name("Vehicle/TireMF61/Wheel");
BENCHMARK_TEMPLATE(TireOnAWheel, Durvane::TireSimple)->Name("Vehicle/TireSimple/Wheel");
BENCHMARK(Cars)->Name("Vehicle/Cars")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BulletRaycast, plane, Ground::Plane, kBulletStepsPerSecond)
    ->Name("Vehicle/BulletRaycast")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BulletRaycast, planeAtOurBodyRate, Ground::Plane, kStepsPerSecond)
    ->Name("Vehicle/BulletRaycast/Plane50Hz")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BulletRaycast, box, Ground::Box, kBulletStepsPerSecond)
    ->Name("Vehicle/BulletRaycast/Box250Hz")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BulletRaycast, boxAtOurBodyRate, Ground::Box, kStepsPerSecond)
    ->Name("Vehicle/BulletRaycast/Box50Hz")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
