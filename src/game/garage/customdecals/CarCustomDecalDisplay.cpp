/*
 * Puts the saved text decals of one car model onto the projectors listed for it. Enabling
 * registers the display under its car id and subscribes it to the text and deletion events; each
 * of these leads to a delayed reload that reads the saved state afresh. The reload asks
 * CustomDecalManager for pictures and placements, fills projectors from the front and hides the
 * rest. Whether the car belongs to another player is checked on enabling and again after the
 * delay.
 */
#include "game/garage/customdecals/CarCustomDecalDisplay.h"

#include "engine/core/RunLocal.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "net/rooms/View.h"

namespace {

// Holds one display per car id: registering a second one for the same id replaces the first.
RunLocal<std::map<int, Ref<CarCustomDecalDisplay>>> activeDisplays;

}  // namespace

Object& CarCustomDecalDisplay::ProjectorParent() const {
    // The first projector stands for all of them; without it, or without a parent above it, the
    // display's own object serves.
    if (!decalProjectors.empty() && decalProjectors.front() && decalProjectors.front()->GetObject().Parent())
        return *decalProjectors.front()->GetObject().Parent();
    return GetObject();
}

CarCustomDecalDisplay* CarCustomDecalDisplay::TryGetDisplay(int carId) {
    const auto found = activeDisplays->find(carId);
    return found == activeDisplays->end() ? nullptr : found->second.Get();
}

void CarCustomDecalDisplay::OnCreate() {
    view = GetInParent<rooms::View>();
    for (const Ref<DecalProjector>& projector : decalProjectors) {
        if (projector) projector->GetObject().SetActive(false);
    }
}

bool CarCustomDecalDisplay::IsPeerCar() const {
    return isGameplay && *PlayMode::isMultiplayer && view && !view->IsMine();
}

void CarCustomDecalDisplay::OnEnable() {
    // Another player's car never shows this device's texts, nor takes its index in the registry.
    if (IsPeerCar()) return;
    Register();
    EventHandler::OnWindowTextChanged.Add(*this, &CarCustomDecalDisplay::LoadAllDecals);
    CustomDecalManager::OnCustomDecalDeleted.Add(*this, [this](int car, int) {
        if (car == carId) LoadAllDecals();
    });
    LoadAllDecals();
}

void CarCustomDecalDisplay::OnDisable() {
    Unregister();
    EventHandler::OnWindowTextChanged.Remove(*this);
    CustomDecalManager::OnCustomDecalDeleted.Remove(*this);
}

void CarCustomDecalDisplay::Register() {
    (*activeDisplays)[carId] = this;
}

void CarCustomDecalDisplay::Unregister() {
    activeDisplays->erase(carId);
}

void CarCustomDecalDisplay::LoadAllDecals() {
    // An inactive object starts no reload; OnEnable asks for one when the object comes back.
    if (GetObject().IsActive()) Start(LoadAfterDelay());
}

Routine CarCustomDecalDisplay::LoadAfterDelay() {
    co_await Seconds(kReloadDelay);
    // The owner of a car in a room may have become known meanwhile.
    if (IsPeerCar()) {
        // The entry may by now belong to another display with the same car id, so it is erased
        // only if it still points here.
        if (TryGetDisplay(carId) == this) Unregister();
        for (int i = 0; i < std::ssize(decalProjectors); ++i) HideProjector(i);
        co_return;
    }
    ShowAll();
}

void CarCustomDecalDisplay::ShowAll() {
    CustomDecalManager* manager = CustomDecalManager::Instance();
    if (!manager) return Log::Warning("[CarCustomDecalDisplay] CustomDecalManager not ready.");
    int shown = 0;
    const int count = CustomDecalManager::GetDecalCount(carId);
    // Saved indices can have gaps, so i walks the indices while shown counts projectors. With a
    // count of 4, index 1 deleted and three projectors, decals 0, 2 and 3 go to projectors 0, 1
    // and 2.
    for (int i = 0; i < count && shown < std::ssize(decalProjectors); ++i) {
        if (!CustomDecalManager::HasSavedDecal(carId, i)) continue;
        if (std::shared_ptr<Texture> picture = manager->GetOrCreateDisplayRT(carId, i)) {
            ApplyToProjector(shown, picture, i);
            ++shown;
        }
    }
    for (int i = shown; i < std::ssize(decalProjectors); ++i) HideProjector(i);
}

void CarCustomDecalDisplay::ApplyToProjector(int projectorIndex, const std::shared_ptr<Texture>& rt, int decalIndex) {
    if (projectorIndex < 0 || projectorIndex >= std::ssize(decalProjectors))
        return Log::Warning("[CarCustomDecalDisplay] No projector at index {0}.", projectorIndex);
    DecalProjector* projector = decalProjectors[projectorIndex];
    if (!projector) return Log::Error("[CarCustomDecalDisplay] decalProjectors[{0}] is null!", projectorIndex);
    MaterialPtr& copy = _instanceMaterials[projectorIndex];
    // Each projector gets its own material, since the picture is set on the material and a shared
    // one would show the same picture everywhere. The copy is made again if the projector has
    // meanwhile been given another material.
    if (!copy || projector->material != copy) {
        if (!projector->material)
            return Log::Error("[CarCustomDecalDisplay] projector[{0}] has no material!", projectorIndex);
        copy = Material::Create(*projector->material);
    }
    // The material's texture is its base map.
    if (copy->texture != rt) {
        // The manager returns the same texture object for the same car and index, so a reload with
        // unchanged decals skips this.
        copy->texture = rt;
        projector->SetMaterial(copy);
    }
    ApplySavedTransform(*projector, carId, decalIndex);
    projector->GetObject().SetActive(true);
}

void CarCustomDecalDisplay::ApplySavedTransform(DecalProjector& projector, int carId, int decalIndex) {
    const std::optional<DecalTransformData> data = CustomDecalManager::TryLoadDecalTransform(carId, decalIndex);
    // Without a readable placement the projector stays where it was.
    if (!data) return;
    Object& place = projector.GetObject();
    place.SetLocalPosition(data->position);
    place.SetLocalAngles(data->eulerRotation);
    place.SetLocalScale(data->scale);
    projector.SetSize(data->projectorSize);
}

void CarCustomDecalDisplay::HideProjector(int index) {
    if (index >= 0 && index < std::ssize(decalProjectors) && decalProjectors[index])
        decalProjectors[index]->GetObject().SetActive(false);
}
