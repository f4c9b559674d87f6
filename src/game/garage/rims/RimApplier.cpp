/*
 * Switches a car's rim objects so that the chosen id and category show, then brings brakes,
 * default tyres and tuning into line. Saved, previewed and received choices all pass through
 * ApplyRim, after their callers have stored them in syncedRimId and syncedCategory for the room
 * stream.
 */
#include "game/garage/rims/RimApplier.h"

#include "engine/render/MeshRenderer.h"
#include "game/common/EventHandler.h"
#include "game/garage/brakes/BrakeTypes.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/tuning/TuningApplier.h"
#include "game/playerdata/SavedData.h"

const char* RimCategoryName(RimCategory category) {
    switch (category) {
        case RimCategory::Black: return "Black";
        case RimCategory::Manufacture: return "Manufacture";
        case RimCategory::Custom: return "Custom";
    }
    return "";
}

bool RimApplier::FactoryRimHasOwnTyres(int carId) {
    return carId == 4 || carId == 6 || carId == 8 || carId == 13;
}

void RimApplier::ApplySavedRim() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return Log::Warning("[RimApplier] DataHandler not ready.");
    const CarRimData& entry = player->carsRims.GetCar(carId);
    syncedRimId = entry.selectedRimId;
    syncedCategory = entry.selectedRimCategory;
    ApplyRim(syncedRimId, syncedCategory);
}

// The save is left alone, so ApplySavedRim undoes a preview; the synced values do change, so a
// preview is also what WriteStream sends.
void RimApplier::RimPreview(int id, RimCategory rimCategory) {
    Log::Info("RIM_3 {}", id);
    syncedRimId = id;
    syncedCategory = rimCategory;
    ApplyRim(id, rimCategory);
}

void RimApplier::ApplyRim(int rimId, RimCategory rimCategory) {
    activatedRims.clear();
    for (const Ref<CarRimObject>& rim : rims) {
        if (!rim) continue;
        // Both parts must match, because the same id can occur in more than one category.
        const bool chosen = rim->rimId == rimId && rim->rimCategory == rimCategory;
        rim->GetObject().SetActive(chosen);
        if (!chosen) continue;
        activatedRims.push_back(&rim->GetObject());
        if (rimCategory == RimCategory::Manufacture) isSportRim = rim->Get<SportRim>() != nullptr;
    }

    const bool none = rimCategory == RimCategory::Black;
    // The category is tested again because isSportRim keeps its last factory value while a black
    // or custom rim is shown.
    const bool sport = rimCategory == RimCategory::Manufacture && isSportRim;
    EventHandler::OnCaliperChanged.Raise(none ? CaliperType::NONE : sport ? CaliperType::SPORT : CaliperType::OLD);
    EventHandler::OnDiscChanged.Raise(none ? DiscType::NONE : sport ? DiscType::SPORT : DiscType::OLD);

    // Of the factory rims, only the car's own (id 0) brings tyres; the others go on the default ones.
    const bool ownTyres = rimCategory == RimCategory::Custom ||
                          (rimCategory == RimCategory::Manufacture && rimId == 0 && FactoryRimHasOwnTyres(carId));
    // On car 6, factory rim 0 hides the default tyres, while factory rim 1 and the black category
    // show them.
    for (const Ref<MeshRenderer>& tyre : defaultTireMesh) {
        if (tyre) tyre->SetEnabled(!ownTyres);
    }
    // This comes last because the tuning needs the finished list of shown rims.
    if (tuningApplier) tuningApplier->SetRims(activatedRims);
}

void RimApplier::WriteStream(rooms::Values& stream) {
    stream = {int32_t{syncedRimId}, static_cast<int32_t>(syncedCategory)};
}

void RimApplier::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    // Only the owner's messages count, and never on the owner's own copy.
    if (!view || view->IsMine() || view->Owner() != &sender) return;
    int32_t rimId = 0;
    int32_t category = 0;
    if (!stream.Read(rimId, category)) return;
    // A category that names none would hide every rim.
    if (category < 0 || category > static_cast<int32_t>(RimCategory::Custom)) return;
    // A repeated choice stops here, so the brake events are not raised again for it.
    if (rimId == syncedRimId && static_cast<RimCategory>(category) == syncedCategory) return;
    syncedRimId = rimId;
    syncedCategory = static_cast<RimCategory>(category);
    ApplyRim(syncedRimId, syncedCategory);
}

void RimApplier::OnCreate() {
    view = GetInParent<rooms::View>();
}

void RimApplier::OnEnable() {
    ApplySavedRim();
}
