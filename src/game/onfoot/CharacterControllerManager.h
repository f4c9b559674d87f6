#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

/// Gives the player's car a person to leave it as, and switches the scene between driving and walking: the on-foot
/// controls, the on-foot camera and the two driving camera rigs.
class CharacterControllerManager : public Component {
public:
    Template TPSNormalCharacter;
    Template TPSPoliceCharacter;  ///< for the police cars
    Ref<Object> TPSMobileCanvas;  ///< the on-foot controls, with `OnFootControls`
    Ref<Object> TPSCamera;        ///< with `TPSFreeLookCamera`
    Ref<Object> spawnPoint;
    Ref<Object> currentCharacter;
    Ref<Object> carCameraRoot;   ///< the chase rig
    Ref<Object> carCameraRoot2;  ///< the free rig
    bool OneTimeCall = false;    ///< the rigs have been switched once

    /// The first one; a later one destroys its object.
    static CharacterControllerManager* Instance();

    Object* CurrentCharacter() const { return currentCharacter; }
    bool IsOnFoot() const { return onFoot; }

    /// Makes the character for the car with this index in the catalogue, in the car and out of sight.
    void InitializeCharacter(int vehicleIndex, Object& car);

    /// On foot (`state`) or in the car. With `setCarCamera` the driving rig that was in use gives way to the on-foot
    /// camera, and comes back alone.
    void SetTPSMode(bool state, bool setCarCamera);
    void MoveCharacter(Vec3 position, Quat rotation);

    /// Hides the on-foot controls while a menu or the results are open; shows them again on foot.
    void SetControlsVisible(bool visible);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ApplyControlsVisibility();

    Ref<Object> carCameraInUse;
    bool onFoot = false;
    bool controlsVisible = true;
};
