#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/driverview/hud/RespawnLimit.h"
#include "game/driverview/hud/Speedometer.h"

class Button;

/// What the driving HUDs share: the speedometer, the light buttons and the respawn button. Elements are found by name.
/// The set-up runs half a second after creation, or when a later car arrives.
class DrivingHud : public Component, public RespawnLimit {
public:
    Ref<Durvane::Vehicle> Vehicle;  ///< by default the one on this object
    Template uiPrefab;              ///< used when the scene has no active object named `uiInstanceName`
    std::string uiInstanceName = "UICanvas";
    Ref<Object> uiParent;
    Ref<Object> uiRoot;
    bool ShowSpeedometer = true;

    /// The respawn button was pressed.
    Event<> OnCarSpawn;

    void SetUiVisible(bool visible);
    bool IsVisible() const { return uiRoot && uiRoot->IsActiveSelf(); }
    /// Whether the set-up has bound the elements, after which the buttons act on the car.
    bool IsSetUp() const { return isSetUp; }
    void ToggleUI() { SetUiVisible(!IsVisible()); }
    void SpawnCar() { OnCarSpawn.Raise(); }

protected:
    /// A panel that follows a flag. One whose flag was never on stays as it was laid out.
    struct Panel {
        Ref<Object> object;
        bool applied = false;

        void Bind(const Object& root, std::string_view name);
        bool Follow(bool flag);
    };

    /// Calls `TakeVehicle`, gets a root and calls `BindElements`.
    virtual void SetUp() = 0;
    /// Degrees from the needle's rest.
    virtual float NeedleTurn() const = 0;
    virtual void ShowFurtherPanels() {}

    /// False without a car; the set-up then runs again once there is one.
    bool TakeVehicle();
    Object* FindOrCreateRoot() const;
    void BindElements();

private:
    /// To the player's car's `CarLightController`.
    void BindLightButtons();
    void OnCreate() override;
    void OnUpdate() override;

    Panel speedometerPanel;
    Speedometer speedometer;
    Ref<Button> respawnButton;
    bool awaitsCar = false;
    bool isSetUp = false;
};
