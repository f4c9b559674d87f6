#include "game/garage/decals/CarDecalsApplier.h"

#include "engine/core/Log.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/EventHandler.h"
#include "net/rooms/View.h"

namespace {

/// Depth is stored but always drawn as this, which reaches through the car.
constexpr float kDepth = 2.f;

}  // namespace

bool CarDecalsApplier::IsColorWhite(const Color& c, float threshold) {
    return CarColorApplier::PaintLuminance(c) >= threshold;
}

void CarDecalsApplier::OnStart() {
    DataHandler* store = DataHandler::TryGetExisting();
    if (!store || !store->inGameData)
        return Log::Warning("[CarDecalsApplier] DataHandler not ready, delaying decal application.");
    ApplyDecals();
}

void CarDecalsApplier::OnEnable() {
    if (!isGameplay) decals.clear();
    EventHandler::OnDecalApplied.Add(*this, [this] { ApplyDecals(); });
}

void CarDecalsApplier::OnDisable() {
    EventHandler::OnDecalApplied.Remove(*this);
}

bool CarDecalsApplier::IsRemoteCopy() const {
    const rooms::View* car = GetInParent<rooms::View>();
    return isGameplay && *LobbyManager::isMultiplayer && car && car->Owner() && !car->IsMine();
}

void CarDecalsApplier::ApplyDecals() {
    DataHandler* store = DataHandler::TryGetExisting();
    if (!store || !store->inGameData) return Log::Warning("[CarDecalsApplier] DataHandler not available.");
    const PlayerData& player = store->inGameData->playerData;
    if (decalProjectors.empty()) return Log::Warning("[CarDecalsApplier] Decal projectors not configured.");
    // Another player's car shows only what its owner sends.
    if (IsRemoteCopy()) return;
    decals = player.carDecals.GetValue(carIndex);
    if (player.carColors.empty()) return Log::Warning("[CarDecalsApplier] Car colors not available.");
    // The pictures follow the paint of the car in use, even on the model of another.
    const int current = store->inGameData->CurrentCar;
    if (current < 0 || current >= std::ssize(player.carColors))
        return Log::Warning("[CarDecalsApplier] Invalid car index: {0}", current);
    CarColor = player.carColors[current];
    Show(CarColor, isGameplay ? bodyOffset : 0.f);
}

void CarDecalsApplier::Show(const std::string& paint, float lift) {
    const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting();
    if (!library) {
        if (!std::exchange(loggedMissingDecalHolder, true))
            Log::Warning("[CarDecalsApplier] DecalsTextureHolder not available.");
        return;
    }
    for (const Ref<DecalProjector>& projector : decalProjectors) {
        if (projector) projector->GetObject().SetActive(false);
    }
    const DecalColor version = DecalsTextureHolder::ColorFor(paint);
    for (size_t i = 0; i < decals.size(); ++i) {
        if (i >= decalProjectors.size()) {
            Log::Warning("[CarDecalsApplier] Not enough decal projectors. Need {0}, have {1}.", decals.size(),
                         decalProjectors.size());
            break;
        }
        DecalProjector* projector = decalProjectors[i].Get();
        if (!projector || !projector->material) {
            Log::Warning("[CarDecalsApplier] Decal projector {0} is null or missing material.", i);
            continue;
        }
        const DecalClass& decal = decals[i];
        std::shared_ptr<Texture> picture = library->GetDecalTexture(decal.decalIndex, version);
        if (!picture) {
            Log::Warning("[CarDecalsApplier] Decal texture not found for index {0}.", decal.decalIndex);
            continue;
        }
        Material look = *projector->material;
        look.texture = std::move(picture);
        projector->SetMaterial(Material::Create(std::move(look)));
        Object& place = projector->GetObject();
        place.SetLocalPosition({decal.xPosition, decal.yPosition + lift, decal.zPosition});
        place.SetLocalAngles({decal.xRotation, decal.yRotation, decal.zRotation});
        projector->SetSize({decal.xSize, decal.ySize, kDepth});
        place.SetActive(true);
    }
}
