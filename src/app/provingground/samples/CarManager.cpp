/*
 * Gives the player one car of a list at a time, holds the whole field until a countdown ends and
 * ranks it along a spline. OnStart drops empty entries, activates the first car to drive and
 * freezes the field; OnUpdate counts down, releases the cars and from the next frame on updates
 * the ranking. The current car is kept by reference and not by index, because ranking reorders the
 * list. It stays null when the list is empty, and updating and drawing then stop early.
 */
#include "app/provingground/samples/CarManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/provingground/samples/MyDebug.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "game/carsystems/effects/Effects.h"
#include "game/driverview/cameras/OrbitCamera.h"
#include "game/driverview/hud/GaugeUI.h"
#include "game/vehicle/ArcadeAssists.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/AIController.h"
#include "game/vehicle/track/MinimapTool.h"
#include "game/vehicle/track/SplineTool.h"
#include "game/vehicle/track/Statistics.h"

namespace Durvane {
namespace {

constexpr float kGoTime = 0.5f;           ///< s before the start
constexpr float kMaxCruiseSpeed = 100.f;  ///< km/h
/// Metres above the car, so that the player's marker covers the others.
constexpr float kOwnMarkerHeight = 20.f;
constexpr float kOtherMarkerHeight = 10.f;

bool IsDrivenByAi(const Vehicle& car) {
    const AIController* ai = car.Get<AIController>();
    return ai && ai->Active;
}

template <class T>
void SetEnabledOn(const Vehicle& car, bool on) {
    if (T* component = car.Get<T>()) component->SetEnabled(on);
}

// A car without a marker is skipped, so the manager also works in scenes without a minimap.
void Mark(const Vehicle& car, bool active) {
    Object* marker = Utility::findChild(car.GetObject(), MinimapTool::kMarker, true);
    if (!marker) return;
    marker->SetLocalPosition(math::kUp * (active ? kOwnMarkerHeight : kOtherMarkerHeight));
    if (auto* renderer = marker->Get<MeshRenderer>())
        renderer->OwnMaterial().color = active ? Color::Red() : Color::Blue();
}

}  // namespace

void CarManager::OnStart() {
    // This comes first because the other methods use each entry's car without a null check.
    std::erase_if(VehicleList, [](const PlayerVehicle& entry) { return !entry.Vehicle; });
    if (VehicleList.empty()) return;
    activate(StartIndex >= 0 && StartIndex < std::ssize(VehicleList) ? StartIndex : 0);
    if (CountDown > 0.f) setFrozen(true);
    if (!Spline) return;
    for (PlayerVehicle& entry : VehicleList) {
        // Both values start alike, so the first update counts just the movement since then and not
        // the whole starting position.
        entry.Progress = entry.LastProgress = Spline->getClosestParam(entry.Vehicle->getPosition());
    }
}

void CarManager::nextCar() {
    if (!current) return;
    const auto entry = std::ranges::find(VehicleList, current, &PlayerVehicle::Vehicle);
    // Wraps from the last car to the first: with three cars, (2 + 1) % 3 = 0. While rankings are
    // shown, the next car is the one ranked behind.
    activate((entry - VehicleList.begin() + 1) % VehicleList.size());
}

void CarManager::activate(size_t index) {
    current = VehicleList[index].Vehicle;
    for (const PlayerVehicle& entry : VehicleList) setActive(*entry.Vehicle, entry.Vehicle == current);
    if (Camera) Camera->SetTarget(&current->GetObject());
    const ArcadeAssists* assists = current->Get<ArcadeAssists>();
    // The slider works on this copy, so it has to be read anew for each car; without assists it
    // shows zero.
    cruiseSpeed = assists ? assists->getCruiseSpeed() : 0.f;
}

void CarManager::setActive(Vehicle& car, bool active) const {
    // A car under AI control gets no key input even when it is current, or two drivers would act
    // on it.
    car.mStandardInput.setEnabled(active && !IsDrivenByAi(car));
    // Clears what was held at the moment of the switch, so that the car left behind does not drive
    // on with it.
    car.mStandardInput.resetInputs();
    SetEnabledOn<Statistics>(car, active);
    SetEnabledOn<GaugeUI>(car, active);
    SetEnabledOn<MyDebug>(car, active);
    if (Effects* effects = car.Get<Effects>()) effects->setVolume(active || !MuteOthers ? 1.f : 0.f);
    Mark(car, active);
}

void CarManager::setFrozen(bool frozen) {
    for (const PlayerVehicle& entry : VehicleList) {
        entry.Vehicle->mStandardInput.setStartGridMode(frozen);
        entry.Vehicle->setBraking(frozen ? 1.f : 0.f, false);
        // The controller is disabled but its Active flag is left alone, so IsDrivenByAi() still
        // gives the right answer during the countdown.
        if (AIController* ai = entry.Vehicle->Get<AIController>()) ai->SetEnabled(!frozen);
    }
}

void CarManager::OnUpdate() {
    if (!current) return;
    if (CountDown > 0.f) {
        CountDown -= Time::Delta();
        if (CountDown <= 0.f) setFrozen(false);
    } else if (ShowRankings && SplineTool::isUsable(Spline)) {
        updateProgress();
    }
    if (input::WasPressed(Key::R)) resetCurrentCar();
}

void CarManager::updateProgress() {
    const float lap = Spline->mPath->MaxParam();
    for (PlayerVehicle& entry : VehicleList) {
        const Vehicle& car = *entry.Vehicle;
        const float param = IsDrivenByAi(car) ? car.Get<AIController>()->getCurrentSplineParam()
                                              : Spline->getClosestParam(car.getPosition());
        // A negative parameter is no place on the path. LastProgress is kept too, so the next
        // valid one makes up for the gap.
        if (param < 0.f) continue;
        const float change = param - std::exchange(entry.LastProgress, param);
        // A large drop means that the car crossed the start. With a lap of 10, going from 9.8 to
        // 0.1 changes by -9.7, which is below -5 and becomes 0.3; a small step back stays
        // negative.
        entry.Progress += change < -lap / 2.f ? change + lap : change;
    }
    // A stable sort keeps cars with equal progress from swapping places.
    std::ranges::stable_sort(VehicleList, std::greater(), &PlayerVehicle::Progress);
}

void CarManager::resetCurrentCar() const {
    // Keeping the yaw alone sets an overturned car upright where it is; a usable spline replaces
    // this with the nearest pose on the path.
    Pose pose{current->getPosition(), math::Euler(0.f, current->GetObject().Angles().y, 0.f)};
    if (SplineTool::isUsable(Spline)) pose = Spline->getPose(Spline->getClosestParam(pose.position));
    current->reset(pose.position, pose.rotation);
}

void CarManager::drawGui() {
    if (!current) return;
    if (CountDown > 0.f) {
        const Vec2 corner = Screen::Size() / 2.f - 175.f;
        // The number is rounded, so 2.6 shows as 3; the text changes at half a second, where it
        // would begin to read 0.
        const std::string text = CountDown > kGoTime ? fmt::format("{:.0f}", CountDown) : "GO!";
        return debug::Caption({corner.x, corner.y, 350.f, 200.f}, text, 144.f, 0.5f);
    }
    if (ShowGUI) window("Car Select", {Screen::Size().x - 260.f, 5.f, 125.f, 155.f}, [this] { drawCarSelect(); });
    if (ShowRankings) drawRankings();
}

void CarManager::drawCarSelect() {
    if (debug::Button("Next Car")) nextCar();
    if (debug::Button("Toggle Engine")) current->mEngine.setEngineRunning(!current->mEngine.isRunning());

    // Fetched after the "Next Car" button, which may just have changed the current car.
    ArcadeAssists* assists = current->Get<ArcadeAssists>();
    debug::Label(fmt::format("CruiseSpeed:{:.0f}", cruiseSpeed));
    debug::EnabledIf(assists, [&] {
        if (debug::Slider("##cruise", cruiseSpeed, 0.f, kMaxCruiseSpeed)) {
            assists->setCruiseControl(cruiseSpeed > 0.f, cruiseSpeed);
        }
    });

    AIController* ai = current->Get<AIController>();
    debug::EnabledIf(ai, [&] {
        bool on = IsDrivenByAi(*current);
        if (!debug::Toggle(on ? " AI Enabled" : "AI Disabled", on)) return;
        ai->setActive(on);
        // Keys and AI take turns, by the same rule as in setActive().
        current->mStandardInput.setEnabled(!on);
    });
}

void CarManager::drawRankings() const {
    int position = 0;
    for (const PlayerVehicle& entry : VehicleList) {
        // The row uses the position before it is raised and the caption the one after: the leader
        // is drawn at 20 and reads 1, the next at 50 and reads 2.
        const Rect place{Screen::Size().x - 125.f, 20.f + 30.f * static_cast<float>(position++), 200.f, 30.f};
        debug::Caption(place, fmt::format("{:<3}{}", position, entry.PlayerName), 15.f, 0.f,
                       entry.Vehicle == current ? Color::Red() : Color::White());
    }
}

}  // namespace Durvane
