#pragma once

#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class MobileUIBindings;
namespace Durvane {
class Vehicle;
}

/// Drives the player's car from the five touch buttons and their keys. A key counts only while its button is shown.
class MobileInput : public Component {
public:
    Ref<Durvane::Vehicle> Vehicle;  ///< may be set at any time
    Template mobileUIPrefab;
    Ref<Object> uiParent;  ///< where the touch UI is looked for, or else created
    bool enableKeyboardInEditorAndStandalone = true;
    std::vector<Key> steerLeftKeys{Key::A, Key::Left};
    std::vector<Key> steerRightKeys{Key::D, Key::Right};
    std::vector<Key> gasKeys{Key::W, Key::Up};
    std::vector<Key> brakeKeys{Key::S, Key::Down};
    std::vector<Key> handbrakeKeys{Key::Space};

    /// Keys give all the gas or none. A car that has stood with its driven wheels spinning, in sand or against a
    /// wall, gets the traction control at full strength from them until it is under way, so that its tyres pull at
    /// their best slip instead of spinning at the limiter. The car's own setting is given back then, and the buttons
    /// leave it alone.
    float keyTractionBelow = 3.f;       ///< km/h of the car that counts as standing
    float keyTractionSlip = 20.f;       ///< km/h by which the driven wheels outrun it
    float keyTractionDelay = 1.f;       ///< s of such spinning first, so that a launch is left alone
    float keyTractionUntil = 16.f;      ///< km/h of the car at which the help ends
    float keyTractionStrength = 100.f;  ///< % of traction control meanwhile

    /// Wires the touch UI to the car. It runs by itself half a second into the scene, or when a late car arrives.
    void CarSpawn();
    void SetUiVisible(bool visible);
    bool UiVisible() const { return _uiInstance && _uiInstance->IsActiveSelf(); }
    void ToggleUi() { SetUiVisible(!UiVisible()); }

    /// Before the car reads its inputs.
    int Priority() const override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    Object* FindOrCreateUi() const;
    bool KeysDrive() const;
    void HelpTraction(bool keyGas);
    void EndTractionHelp();

    Ref<Object> _uiInstance;
    Ref<MobileUIBindings> bindings;
    bool awaitsCar = false;
    bool _left = false;
    bool _right = false;
    bool _up = false;
    bool _down = false;
    bool _handbrake = false;
    float _spinning = 0.f;          ///< s that the driven wheels have spun on a standing car
    Ref<Durvane::Vehicle> _helped;  ///< the car whose traction control the keys have raised
    float _ownTraction = 0.f;       ///< its own, %, to give back
};
