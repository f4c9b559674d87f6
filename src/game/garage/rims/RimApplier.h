#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/playerdata/records/CarsRimData.h"
#include "net/rooms/View.h"

class CarRimObject;
class MeshRenderer;
class Transform;
class TuningApplier;

/// Shows the car's chosen rim, and with it the tyres and the brakes that go with it. In a room the owner's choice goes
/// to the other players.
class RimApplier : public Component, public rooms::Observed {
public:
    /// The cars whose factory rim brings its own tyres.
    static bool FactoryRimHasOwnTyres(int carId);

    int carId = 0;
    std::vector<Ref<CarRimObject>> rims;  ///< four a rim, one on each wheel
    std::vector<Ref<MeshRenderer>> defaultTireMesh;
    Ref<TuningApplier> tuningApplier;  ///< sizes the custom rims

    std::vector<Ref<Object>> activatedRims;
    int syncedRimId = 0;
    RimCategory syncedCategory = RimCategory::Manufacture;

    void ApplySavedRim();
    void ApplyRim(int rimId, RimCategory rimCategory);
    void RimPreview(int id, RimCategory rimCategory);
    bool IsSportRim() const { return isSportRim; }

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<rooms::View> view;
    bool isSportRim = false;
};
