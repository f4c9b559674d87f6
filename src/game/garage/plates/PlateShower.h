#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "net/rooms/View.h"

class MeshRenderer;
struct NumberPlatesSO;
struct PlateCatalogue;

/// Shows the plate fitted to the car on one number plate of a car model, follows the plates panel's previews, and in a
/// room shows its owner's plate on everybody else's copy. A standard plate's texts are painted into its picture once,
/// when it is first shown.
class PlateShower : public Component, public rooms::Observed {
public:
    std::shared_ptr<const PlateCatalogue> allPlatesData;
    MaterialPtr simplePlateMaterial;  ///< standard plates
    MaterialPtr blackPlateMaterial;   ///< premium plates, each its picture

    void LoadSavedPlate();
    void ApplyPlate(const NumberPlatesSO* plate);
    void HidePlate();

    int SyncedPlate() const { return syncPlateIndex; }
    bool SyncedEmpty() const { return syncEmpty; }

    /// The plate with its texts, as it is drawn on cars and in the panel.
    static std::shared_ptr<Texture> PlatePicture(const NumberPlatesSO& plate);

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRemoteCopy() const;
    void OnPlateDisplay(const NumberPlatesSO* plate) { ApplyPlate(plate); }
    void Show(const MaterialPtr& material);

    Ref<MeshRenderer> plateRenderer;
    Ref<rooms::View> view;
    MaterialPtr premiumMaterialInstance;
    MaterialPtr standardMaterialInstance;
    int syncPlateIndex = -1;
    bool syncEmpty = true;
    bool hasAppliedSyncedPlate = false;
};

/// Shows the car model's red plate while the red plate style is on.
class RedPlateAppiler : public Component {
public:
    Ref<Object> numberPlate;

    void Apply(bool isActive);

private:
    void OnEnable() override;
    void OnDisable() override;
};
