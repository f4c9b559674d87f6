/*
 * Ties a car part's painted texture to storage. Enabling decides whether this model keeps paint at
 * all, subscribes to the decal events and, after a short delay, builds the storage key and loads
 * the texture. From then on an applied decal, an undo or a clearing saves under that same key. The
 * main colour operations need just the renderer, so they also work on models that keep no paint.
 */
#include "game/garage/decals/painting/CarTextureApplier.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/paint/PaintableTexture.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/garage/tuning/ApplyCamber.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/View.h"

void CarTextureApplier::OnCreate() {
    _renderer = Get<MeshRenderer>();
    view = GetInParent<rooms::View>();
}

void CarTextureApplier::OnEnable() {
    _applyCamber = GetInParent<ApplyCamber>();
    // The decision is taken here, on enabling; a model refused now has no subscription and no
    // paintable texture, so the paint operations below return early.
    if (!LoadTheDecal || isStoreCar || !KeepsPaint()) return;
    _paintable = Get<PaintableTexture>();
    if (!_paintable) {
        return Log::Warning("[CarTextureApplier] {} has no paintable texture; decal features will be disabled.",
                            GetObject().name);
    }
    EventHandler::OnDecalApplied.Add(*this, [this] { ApplyDecal(); });
    EventHandler::OnUndo.Add(*this, [this] { OnUndo(); });
    _subscribedDecalEvents = true;
    // Until this has run for the first time the key is normally empty, and a decal event arriving
    // earlier saves and loads nothing.
    CallAfter(kSetupDelay, [this] {
        BuildSavedTextureKey();
        Delay();
    });
}

void CarTextureApplier::OnDisable() {
    // The flag is set only after both subscriptions, so a model that was refused on enabling has
    // nothing to remove.
    if (!_subscribedDecalEvents) return;
    EventHandler::OnDecalApplied.Remove(*this);
    EventHandler::OnUndo.Remove(*this);
    _subscribedDecalEvents = false;
}

bool CarTextureApplier::KeepsPaint() const {
    // The paint belongs to this player and to the car in use, and is sent to nobody.
    if (*PlayMode::isMultiplayer && view && !view->IsMine()) return false;
    const DataHandler* store = DataHandler::TryGetExisting();
    // Missing player data does not refuse the model; the key then stays empty instead. With data,
    // a model with `carIndex` 2 is refused while car 5 is in use, and -1 passes for any car.
    return carIndex < 0 || !store || !store->inGameData || store->inGameData->CurrentCar == carIndex;
}

void CarTextureApplier::BuildSavedTextureKey() {
    const DataHandler* store = DataHandler::TryGetExisting();
    if (!store || !store->inGameData) {
        _savedTexKey.clear();
        return;
    }
    const int car = store->inGameData->CurrentCar;
    Log::Info("Current Index Loaded{}", car);
    std::string key = std::to_string(car);
    // Names are added in this fixed order, whatever order the flags were set in: car 3 with
    // `front` and `Fender` gives "3FenderFront". Changing a name or the order would leave textures
    // saved under the old keys unreachable. Two parts of one car with the same flags share a key.
    for (const auto& [flag, name] : {std::pair{Fender, "Fender"},
                                     {bumper, "Bumper"},
                                     {spoiler, "Spoiler"},
                                     {rails, "Rails"},
                                     {basemesh, "BaseMesh"},
                                     {front, "Front"},
                                     {rear, "Rear"}}) {
        if (flag) key += name;
    }
    _savedTexKey = std::move(key);
}

void CarTextureApplier::Delay() {
    if (!SafeHasMaterialIndex(DecalMaterialIndex)) {
        Log::Warning("[CarTextureApplier] {} has no material in slot {} for its painted texture.", GetObject().name,
                     DecalMaterialIndex);
    } else {
        // Every texel that carries any paint shows. The painted texture is always drawn alpha-tested over the slot,
        // in the slot's own draw, and the paint's colour is opaque.
        _renderer->SlotValues(DecalMaterialIndex).Set(kCutoff, 0.f);
    }
    // The load goes ahead even when the decal slot has no material.
    LoadDecal();
}

void CarTextureApplier::SaveDecal() {
    // An empty key means the car is unknown, so nothing is written.
    if (_paintable && !_savedTexKey.empty()) _paintable->Save(_savedTexKey);
}

void CarTextureApplier::LoadDecal() {
    if (_paintable && !_savedTexKey.empty()) _paintable->Load(_savedTexKey);
}

void CarTextureApplier::ApplyDecal() {
    if (!_paintable) return;
    SaveDecal();
    // The save comes first because the reload replaces the painted texture with the stored one.
    CallAfter(kReloadDelay, [this] { LoadDecal(); });
}

void CarTextureApplier::OnUndo() {
    if (!_paintable) return;
    bool canUndo = false;
    try {
        canUndo = _paintable->CanUndo();
    } catch (const std::exception& error) {
        Log::Warning("[CarTextureApplier] Cannot tell whether {} can undo: {}", GetObject().name, error.what());
    }
    // A failed query counts as nothing to undo, which leaves both the texture and its saved copy
    // as they are.
    if (!canUndo) return;
    // When the camber component forbids saving, the undo step is skipped and the load below just
    // brings back the stored texture. Without that component undo is allowed.
    if (!_applyCamber || _applyCamber->CanSave) {
        _paintable->Undo();
        SaveDecal();
    }
    LoadDecal();
}

void CarTextureApplier::OnRemoveAllDecals() {
    if (!_paintable) return;
    _paintable->Clear();
    // Saving the cleared texture keeps the next load from bringing the old paint back.
    SaveDecal();
}

void CarTextureApplier::OnCarColorBought(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= std::ssize(AllCarColors)) {
        return Log::Warning("[CarTextureApplier] No car colour {} of {}.", colorIndex, AllCarColors.size());
    }
    OnCarColorBoughtNEW(AllCarColors[colorIndex]);
}

void CarTextureApplier::OnCarColorBoughtNEW(const Color& c) {
    if (!SafeHasMaterialIndex(MaterialIndex)) {
        return Log::Warning("[CarTextureApplier] {} has no material in slot {}.", GetObject().name, MaterialIndex);
    }
    // Set on this renderer's slot values, not on the material held in the slot.
    _renderer->SlotValues(MaterialIndex).Set(kMainColor, c);
}

bool CarTextureApplier::SafeHasMaterialIndex(int idx) const {
    return _renderer && idx >= 0 && idx < std::ssize(_renderer->materials) && _renderer->materials[idx];
}
