#pragma once

#include <vector>

#include "game/vehicle/track/GuiComponent.h"

class OrbitCamera;

namespace Durvane {

class SplineTool;
class Vehicle;

/// Hands the player one of several cars, starts them with a countdown and ranks them along a spline.
class CarManager : public GuiComponent {
public:
    struct PlayerVehicle {
        std::string PlayerName = "Player";
        Ref<Durvane::Vehicle> Vehicle;
        float Progress = 0.f;  ///< the path parameter, counted on over the laps
        float LastProgress = 0.f;
    };

    bool ShowGUI = true;
    bool ShowRankings = false;
    std::vector<PlayerVehicle> VehicleList;  ///< in the order of the race while rankings are shown
    int StartIndex = 0;
    bool MuteOthers = false;
    Ref<OrbitCamera> Camera;
    Ref<SplineTool> Spline;
    float CountDown = 0.f;  ///< s

    /// Null without cars.
    Vehicle* currentCar() const { return current; }
    void nextCar();

private:
    void OnStart() override;
    void OnUpdate() override;
    void drawGui() override;

    void activate(size_t index);
    void setActive(Vehicle& car, bool active) const;
    void setFrozen(bool frozen);
    void updateProgress();
    void resetCurrentCar() const;
    void drawCarSelect();
    void drawRankings() const;

    Ref<Vehicle> current;
    float cruiseSpeed = 0.f;
};

}  // namespace Durvane
