/*
 * Drives a car round a figure of eight by feedback and turns the recorded frames into replay text.
 * Record builds the scene, gives the car a second to appear, hands the plan to a Drifter and runs
 * the engine until that is done. In each physics step the Drifter sets the inputs from the car's
 * slip and its place against the loop's circle, and it keeps a frame every 0.04 s. Measure casts
 * rays at the road below those frames, so it needs the same map still standing.
 */
#include "support/TandemRuns.h"

#include "content/cars/Cars.h"
#include "content/maps/Maps.h"
#include "content/scenes/TandemScene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tandem/TandemReplaySaver.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/HeadlessEngine.h"

namespace tandem_runs {

namespace {

using TandemMode::TandemReplaySaver;

constexpr int kFps = 25;
constexpr float kLeadIn = 30.f;   ///< m of straight before the first loop
constexpr float kLongest = 85.f;  ///< s

/// Steers the car about two loops that meet at the pad's middle, holding a slide with the gas, and records it.
class Drifter : public Component {
public:
    Plan plan;
    Vec3 crossing{0.f};
    std::vector<TandemReplaySaver::ReplayFrame> frames;
    bool done = false;

    int Priority() const override { return Durvane::Vehicle::kPriority - 10; }

private:
    void OnFixedUpdate() override {
        if (done) return;
        auto& car = *Get<Durvane::Vehicle>();
        Drive(car);
        timer += Time::kFixedDelta;
        // The small allowance lets a sum of steps that rounds to just under 0.04 s still count.
        // Subtracting the interval instead of zeroing the timer carries the remainder over, so the
        // frames don't fall behind the clock.
        if (timer + 1e-5f >= interval) {
            timer -= interval;
            elapsed += interval;
            frames.push_back(TandemReplaySaver::RecordFrame(car, elapsed));
        }
    }

    void Drive(Durvane::Vehicle& car) {
        const Vec3 position = math::Flatten(car.getPosition());
        const Vec3 velocity = math::Flatten(car.getVelocity());
        const Vec3 forward = math::Normalize(math::Flatten(car.getForwardDir()));
        const float speed = math::Length(velocity) * 3.6f;
        const Vec3 travel = speed > 3.f ? math::Normalize(velocity) : forward;
        // Positive when the nose points right of the travel, so a right loop wants positive slip
        // and a left loop negative.
        const float slip = math::SignedAngle(travel, forward, math::kUp);

        // Which loop: right loops have their middle to the right of the crossing's heading.
        const float side = loop % 2 == 0 ? 1.f : -1.f;
        const Vec3 centre = crossing + math::kRight * (side * plan.radius);
        const Vec3 out = position - centre;
        const float distance = math::Length(out);
        const Vec3 radial = distance > 0.1f ? out / distance : math::kRight;
        // At the crossing this points straight ahead for both sides, so the change from one loop
        // to the other asks for no turn on the spot.
        const Vec3 tangent = side * math::Cross(math::kUp, radial);
        // Back towards the loop's line when off it.
        const Vec3 wanted =
            math::Normalize(tangent - radial * math::Clamp((distance - plan.radius) * 0.12f, -0.8f, 0.8f));
        // 5 m outside the line, the pull inwards is 0.6 against a tangent of 1, so the wanted
        // travel leans about 31 degrees inwards.
        const float heading = math::SignedAngle(travel, wanted, math::kUp);

        float steer = 0.f;
        float throttle = 0.f;
        bool handbrake = false;
        if (position.z < crossing.z - 2.f && loop == 0 && !started) {
            // The lead-in: straight up to the crossing.
            throttle = speed < plan.speed ? 1.f : 0.3f;
            steer = math::Clamp(math::SignedAngle(forward, math::kForward, math::kUp) / 20.f, -1.f, 1.f);
        } else {
            // Stays set, because the first loop itself passes behind the crossing, where the
            // lead-in's condition would hold again.
            started = true;
            // For example, in a right loop with 30 degrees wanted and no heading error, a slip of
            // 10 steers 0.8 to the right and a slip of 55 steers fully left.
            const float target = side * plan.slip;
            // Into the loop to start the slide, against it to hold the slide where it should be, and towards the
            // line when the car wanders.
            steer = math::Clamp((target - slip) / 25.f + heading / 60.f, -1.f, 1.f);
            const float over = std::abs(slip) - plan.slip;
            throttle = over < 10.f ? 1.f : 0.6f;
            if (speed > plan.speed * 1.4f && std::abs(slip) < 15.f) throttle = 0.5f;
            // A pull of the handbrake, steering into the loop, kicks the tail out when the car grips.
            if (kick > 0.f) {
                kick -= Time::kFixedDelta;
                handbrake = true;
                steer = side;
            } else if (std::abs(slip) < 12.f && speed > 25.f && sinceKick > 0.8f) {
                // The handbrake comes on from the next step. As sinceKick runs on during the pull,
                // the 0.8 s count from one kick's start to the next.
                kick = 0.35f;
                sinceKick = 0.f;
            }
            sinceKick += Time::kFixedDelta;
            // A loop ends once the car's travel has turned full circle.
            if (lastTravel) turned += math::SignedAngle(*lastTravel, travel, math::kUp);
            lastTravel = travel;
            // A single angle can't tell a full circle from none, so the turns of each step are
            // added up; the sign makes left loops count upwards too.
            if (side * turned >= 360.f) {
                ++loop;
                turned = 0.f;
            }
            if (loop >= plan.loops * 2 || elapsed >= kLongest) done = true;
        }
        car.getStandardInput().setInputs(throttle, 0.f, steer, 0.f, 0, handbrake);
    }

    float interval = 1.f / kFps;
    float timer = 0.f;
    float elapsed = 0.f;
    int loop = 0;
    float turned = 0.f;  ///< degrees the travel has turned in this loop
    std::optional<Vec3> lastTravel;
    float kick = 0.f;
    float sinceKick = 10.f;
    bool started = false;
};

void Measure(const std::vector<TandemReplaySaver::ReplayFrame>& frames, Figures& figures) {
    figures.seconds = frames.empty() ? 0. : frames.back().t;
    double moving = 0.;
    double drifting = 0.;
    double straight = 0.;
    int lastSide = 0;
    for (size_t index = 1; index < frames.size(); ++index) {
        const auto& a = frames[index - 1];
        const auto& b = frames[index];
        const Vec3 step{b.px - a.px, 0.f, b.pz - a.pz};
        const float dt = b.t - a.t;
        const Quat rotation(b.rw, b.rx, b.ry, b.rz);
        const Vec3 nose = math::Normalize(math::Flatten(rotation * math::kForward));
        const auto ground =
            physics::Raycast(Vec3(b.px, b.py + 2.f, b.pz), math::kDown, 6.f, {{Layer::Road, Layer::Ground}});
        if (!ground || ground->collider->GetLayer() != Layer::Road) figures.onRoad = false;
        // Below 3 m/s the direction of the step says little, so standing and creeping count in
        // neither share, though the ground under them is still checked.
        if (math::Length(step) / dt < 3.f) continue;
        moving += dt;
        figures.topSpeed = std::max(figures.topSpeed, static_cast<double>(math::Length(step) / dt * 3.6f));
        const float slip = math::SignedAngle(math::Normalize(step), nose, math::kUp);
        if (std::abs(slip) < 20.f) straight += dt;
        if (std::abs(slip) >= 20.f && std::abs(slip) <= 70.f) {
            drifting += dt;
            const int side = slip > 0.f ? 1 : -1;
            // lastSide outlives straight stretches, so right, straight, left is one switch, and
            // the first drift is none.
            if (lastSide != 0 && side != lastSide) ++figures.sideSwitches;
            lastSide = side;
        }
    }
    // Slides beyond 70 degrees count as moving only, so the two shares can add up to less than 1.
    figures.movingDrift = moving > 0. ? drifting / moving : 0.;
    figures.movingStraight = moving > 0. ? straight / moving : 0.;
    if (frames.empty()) return;
    const auto& first = frames.front();
    const Quat rotation(first.rw, first.rx, first.ry, first.rz);
    const Vec3 back = rotation * math::kBack;
    figures.clearBehind = 0.f;
    for (float metres = 0.5f; metres <= 8.f; metres += 0.5f) {
        const Vec3 at = Vec3(first.px, first.py + 2.f, first.pz) + back * metres;
        const auto ground = physics::Raycast(at, math::kDown, 6.f, {{Layer::Road, Layer::Ground}});
        if (!ground || ground->collider->GetLayer() != Layer::Road) break;
        // The probe stops at the first gap: road missing at 3.5 m gives 3, whatever lies beyond.
        figures.clearBehind = metres;
    }
}

}  // namespace

const std::vector<Plan>& Stages() {
    // Three rounds make six loops, as each round has one to either side.
    static const std::vector<Plan> plans{
        {"tandem_stage_1", 22.f, 30.f, 38.f, 3}, {"tandem_stage_2", 18.f, 32.f, 40.f, 3},
        {"tandem_stage_3", 21.f, 34.f, 42.f, 3}, {"tandem_stage_4", 19.f, 36.f, 44.f, 3},
        {"tandem_stage_5", 23.f, 40.f, 46.f, 3},
    };
    return plans;
}

std::string Record(HeadlessEngine& engine, const Plan& plan, Figures* figures) {
    LobbyManager::isSolo = true;
    scene::NewManager<DataHandler>();
    Vec3 crossing{0.f};
    {
        const BuildScope scope;
        const MapLayout map = maps::Build(kTandemMap, scene::NewObject("Map"));
        crossing = math::Flatten(map.arena.position);
        auto& session = scene::NewManager<GameManager>();
        session.Cars = {cars::DrivingForm(0)};
        session.spawnPoint = scene::NewObject("Spawn", {crossing + math::kBack * kLeadIn + math::kUp * 0.1f});
        session.spawnPoint->tag = "RespawnPoint";
    }
    engine.RunFor(1.0);
    Object& car = *GameManager::Instance()->car;
    car.Get<Durvane::Vehicle>()->getStandardInput().setReadInputs(false);
    auto* drifter = &car.Add<Drifter>();
    // Both are set before the engine runs again, so the first physics step already steers by them
    // rather than by the defaults.
    drifter->plan = plan;
    drifter->crossing = crossing;
    engine.Await("the run", [&] { return drifter->done; }, 200);
    if (figures) Measure(drifter->frames, *figures);
    return TandemReplaySaver::Serialize(drifter->frames, static_cast<int>(drifter->frames.size()), 0, kFps);
}

}  // namespace tandem_runs
