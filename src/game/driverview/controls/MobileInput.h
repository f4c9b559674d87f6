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

    Ref<Object> _uiInstance;
    Ref<MobileUIBindings> bindings;
    bool awaitsCar = false;
    bool _left = false;
    bool _right = false;
    bool _up = false;
    bool _down = false;
    bool _handbrake = false;
};
