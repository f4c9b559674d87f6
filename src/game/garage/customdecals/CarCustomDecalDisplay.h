#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class DecalProjector;
class Texture;
namespace rooms {
class View;
}

/// Shows the player's saved text decals of a car model on its projectors, by ascending decal index. Texts stay on this
/// device: on another player's car in a room it shows nothing.
class CarCustomDecalDisplay : public Component {
public:
    static constexpr int MaxDecals = 10;
    static constexpr const char* BaseMapProperty = "Base_Map";
    /// s between a change and the reload it starts.
    static constexpr double kReloadDelay = 0.15;

    int carId = 0;
    std::vector<Ref<DecalProjector>> decalProjectors;
    bool isGameplay = false;  ///< a driving car, not the showroom's model

    int CarId() const { return carId; }
    /// Where the projectors hang; placements are relative to it.
    Object& ProjectorParent() const;
    static CarCustomDecalDisplay* TryGetDisplay(int carId);

    /// Shows the car's decals after a short wait.
    void LoadAllDecals();
    void ApplyToProjector(int projectorIndex, const std::shared_ptr<Texture>& rt, int decalIndex);
    static void ApplySavedTransform(DecalProjector& projector, int carId, int decalIndex);
    void HideProjector(int index);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine LoadAfterDelay();
    void ShowAll();
    bool IsPeerCar() const;
    void Register();
    void Unregister();

    Ref<rooms::View> view;
    std::map<int, MaterialPtr> _instanceMaterials;
};
