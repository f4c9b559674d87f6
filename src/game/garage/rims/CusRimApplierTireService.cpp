/*
 * Reads the car's saved rim when enabled and, where that rim has its own rear tyres, points the
 * tyre service's two rear mesh references at them. Black rims and other factory rims leave the
 * service as it was.
 */
#include "game/garage/rims/CusRimApplierTireService.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/rims/RimApplier.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/playerdata/SavedData.h"

namespace {

// An index out of range and an empty entry both give null, so callers need one test.
MeshRenderer* At(const std::vector<Ref<MeshRenderer>>& renderers, int index) {
    return index >= 0 && index < std::ssize(renderers) ? renderers[index].Get() : nullptr;
}

}  // namespace

void CusRimApplierTireService::OnEnable() {
    if (!tireService) tireService = Get<TireService>();
    ApplySavedRim();
}

void CusRimApplierTireService::ApplySavedRim() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player || !tireService) return;
    const CarRimData& entry = player->carsRims.GetCar(carId);
    const int rimId = entry.selectedRimId;
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
    if (entry.selectedRimCategory == RimCategory::Manufacture && rimId == 0 &&
        RimApplier::FactoryRimHasOwnTyres(carId)) {
        left = At(rearLeftMesh_Manufacture, 0);
        right = At(rearRightMesh_Manufacture, 0);
    } else if (entry.selectedRimCategory == RimCategory::Custom) {
        left = At(rearLeftMesh, rimId);
        right = At(rearRightMesh, rimId);
        // A rim id from the save that this car has no tyres for keeps the service's own.
        if (!left || !right)
            Log::Warning("[CusRimApplierTireService] Car {} has no tyres of custom rim {}.", carId, rimId);
    }
    // The tyres are replaced as a pair or not at all, so the service never gets one from the rim
    // and one of its own.
    if (left && right) {
        tireService->rearLeftWheelMesh = left;
        tireService->rearRightWheelMesh = right;
    }
}
