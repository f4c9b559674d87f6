/*
 * Runs the sticker editor: a slot picks a picture, a preview projector carries it over the car,
 * and ApplyDecal writes the preview into the car's saved list. A new sticker is in the record
 * before it is paid for; three parallel queues, of slot, type and picture index, mark which
 * entries are still unpaid. Code that changes the list or a queue must keep the queues in step
 * with each other and with the list. Each change to the list raises OnDecalApplied, so that
 * listeners can redraw, and is saved by Persist. Disabling the editor takes the unpaid entries off
 * again.
 */
#include "game/garage/decals/DecalSelectManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/common/EventHandler.h"
#include "game/garage/decals/CheckOutPanel.h"
#include "game/garage/decals/DecalProjection.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/GameTelemetryTracker.h"

namespace {

/// How far the preview floats over the paint while it is placed.
constexpr float kPlacementLift = 0.05f;
constexpr Vec3 kPreviewSize{0.5f, 0.5f, 2.f};

}  // namespace

std::string_view DecalTypeName(DecalType type) {
    // Looked up by the enum's value, so the names must keep its order. A negative value becomes a
    // huge index in the cast and also ends at "Unknown".
    static constexpr std::string_view kNames[] = {
        "NationalHolidays", "ManufactureStickers", "Events", "Casual", "SkarvelClub", "Police", "Taxi", "Flags",
        "Textures"};
    const auto index = static_cast<size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

// The first row of the type wins. With no price table, or no row for the type, the caller gets a
// DecalPricing with only the type set and the other members at their defaults.
DecalPricing DecalPricingHandler::GetPrice(DecalType decalType) {
    if (instance) {
        for (const DecalPricing& row : instance->allDecalPricings) {
            if (row.decalType == decalType) return row;
        }
    }
    return {.decalType = decalType};
}

// Slots.

void DecalSlot::OnCreate() {
    if (decalSelectManager) decalSelectManager->RegisterDecalSlot(this);
}

void DecalSlot::OnStart() {
    Deselect();
    SetPrice();
}

// The order of the slots in the scene picks the picture: the third child with an indexOffset of 20
// stands for decal 22.
int DecalSlot::DecalIndex() const {
    return GetObject().SiblingIndex() + indexOffset;
}

void DecalSlot::TryToSelect() {
    Log::Warning("Trying to select a decal with index: {}", DecalIndex());
    if (decalSelectManager) decalSelectManager->SelectDecal(DecalIndex(), decalType);
    // SelectDecal takes the outline off every registered slot, this one included, so the outline
    // has to go on after it.
    Select();
}

void DecalSlot::SetPrice() {
    const DecalPricing price = DecalPricingHandler::GetPrice(decalType);
    if (priceText) priceText->SetText(std::to_string(price.pricing));
    if (priceIcon) priceIcon->sprite = price.isGold ? goldSprite : coinSprite;
}

void DecalSlot::Deselect() {
    SetActive(greenOutline, false);
}

void DecalSlot::Select() {
    SetActive(greenOutline, true);
}

// The editor.

int DecalSelectManager::CurrentCar() {
    const DataHandler* store = DataHandler::TryGetExisting();
    return store && store->inGameData ? store->inGameData->CurrentCar : -1;
}

bool DecalSelectManager::IsColorWhite(const Color& c, float threshold) {
    return CarColorApplier::PaintLuminance(c) >= threshold;
}

void DecalSelectManager::OnEnable() {
    if (canvasGroup) canvasGroup->alpha = 1.f, canvasGroup->interactable = true;
    if (applyButton) applyButton->interactable = false;
    if (checkOutPanel) checkOutPanel->Close();
    EventHandler::OnRemoveDecal.Add(*this, [this](int slot, int decal) { RemoveDecal(slot, decal); });
    EventHandler::OnDecalsBought.Add(*this, [this] { OnDecalsBought(); });
    if (decalProjection) decalProjection->EnablePainting(true);
    UpdateCheckoutCount();
    GameTelemetryTracker::Instance()->TrackCustomizationPanelOpened("car_decals", CurrentCar());
}

void DecalSelectManager::OnDisable() {
    EventHandler::OnRemoveDecal.Remove(*this);
    EventHandler::OnDecalsBought.Remove(*this);
    if (decalProjection) decalProjection->EnablePainting(false);
    // However the player leaves, unpaid stickers come off, and the preview leaves the car, which the showroom may
    // destroy while the editor is shut.
    if (DataHandler::TryGetExisting()) RemoveAllTempDecals();
    StowPreview();
}

void DecalSelectManager::RegisterDecalSlot(DecalSlot* decalSlot) {
    if (!decalSlot) return;
    if (std::ranges::find(allDecalSlots, Ref<DecalSlot>(decalSlot)) == allDecalSlots.end())
        allDecalSlots.emplace_back(decalSlot);
}

Object* DecalSelectManager::CarModel() const {
    return carSpawnPoint ? carSpawnPoint->Child(0) : nullptr;
}

DecalProjector* DecalSelectManager::Preview() {
    // Made on first use and then kept. It starts inactive, which is how SelectDecal knows that it
    // still needs a place on the car.
    if (!decalPrefab) {
        Object& place = scene::NewObject("Decal Preview");
        auto& projector = place.Add<DecalProjector>();
        projector.SetSize(kPreviewSize);
        projector.SetMaterial(Material::Create({.name = "decal preview"}));
        place.SetActive(false);
        decalPrefab = projector;
    }
    if (decalProjection) decalProjection->decalProjector = decalPrefab;
    return decalPrefab;
}

void DecalSelectManager::StowPreview() {
    if (!decalPrefab) return;
    decalPrefab->GetObject().SetActive(false);
    decalPrefab->GetObject().SetParent(nullptr);
}

void DecalSelectManager::SelectDecal(int val, DecalType decalType) {
    _tempType = decalType;
    _tempDecalIndex = val;
    if (applyButton) applyButton->interactable = true;
    DecalProjector* preview = Preview();
    Object* model = CarModel();
    Object& place = preview->GetObject();
    if (model) {
        // The stickers' frame is the body, so that a lifted car carries them.
        Object* frame = model->Find("Body/Decals");
        // Read before SetParent and SetActive, which would change the answer. A preview already on
        // the car keeps the place and turn the player gave it when only the picture changes.
        const bool fresh = !place.IsActiveSelf() || !place.Parent();
        place.SetParent(frame ? frame : model);
        if (fresh) {
            // A fallback: PlaceAtMiddle moves the preview only if the middle of the picture meets
            // the car, so after a miss it stays 0.6 above the frame's origin.
            place.SetLocalPosition({0.f, 0.6f, 0.f});
            if (decalProjection) decalProjection->PlaceAtMiddle();
        }
    }
    place.SetActive(true);
    currentlySelectedDecalIndex = val;
    GameTelemetryTracker::Instance()->TrackDecalSelected(CurrentCar(), val, DecalTypeName(decalType));

    const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting();
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (library && preview->material) {
        // A car in use past the colour list counts as black paint, as a colour that does not parse does.
        const int car = CurrentCar();
        const bool listed = player && car >= 0 && car < std::ssize(player->carColors);
        const DecalColor version = DecalsTextureHolder::ColorFor(listed ? player->carColors[car] : "");
        if (std::shared_ptr<Texture> picture = library->GetDecalTexture(val, version)) {
            // A new material is made from a copy, so that anything else holding the old one does
            // not change its picture.
            Material look = *preview->material;
            look.texture = std::move(picture);
            preview->SetMaterial(Material::Create(std::move(look)));
        }
    }
    for (const Ref<DecalSlot>& slot : allDecalSlots) {
        if (slot) slot->Deselect();
    }
}

Vec3 DecalSelectManager::GetSaveLocalPosition(const DecalProjector* decalT) {
    if (!decalT) return math::kZero;
    const Object& place = decalT->GetObject();
    // Forward points into the car. PlaceAt leaves the preview 0.01 outside the surface, so when it
    // faces straight in, a push of 0.05 saves a point 0.04 inside. The result is in the parent's
    // frame, and so holds wherever the car stands.
    const Vec3 onSurface = place.Position() + place.Forward() * kPlacementLift;
    return place.Parent() ? place.Parent()->InverseTransformPoint(onSurface) : onSurface;
}

int DecalSelectManager::GetCurrentDecalCount() const {
    const PlayerData* player = SavedData::TryGetPlayerData();
    return player ? static_cast<int>(player->carDecals.GetValue(CurrentCar()).size()) : 0;
}

void DecalSelectManager::ApplyDecal() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player || !decalPrefab || !decalPrefab->GetObject().IsActive()) return;
    const int car = CurrentCar();
    const DecalProjector& preview = *decalPrefab;
    const Vec3 position = GetSaveLocalPosition(&preview);
    const Vec3 angles = preview.GetObject().Angles();
    const DecalClass decal{.decalIndex = currentlySelectedDecalIndex,
                           .xPosition = position.x,
                           .yPosition = position.y,
                           .zPosition = position.z,
                           .xRotation = angles.x,
                           .yRotation = angles.y,
                           .zRotation = angles.z,
                           .xSize = preview.size.x,
                           .ySize = preview.size.y,
                           .zSize = preview.size.z};
    Plugins::Scripts::CustomDictionary& map = player->carDecals;
    if (map.ContainsKey(car)) {
        // The new sticker's slot is the list's size before it is added, so the one-sticker Update
        // has to append: after three stickers the queue gets slot 3. A full list returns before
        // the queue is touched.
        const int count = static_cast<int>(map.GetValue(car).size());
        if (count > kMaxDecals - 1) return Log::Warning("Cannot add because max decals reached");
        _selectedIndices.push_back(count);
        _selectedTypes.push_back(_tempType);
        _selectedDecalIndices.push_back(_tempDecalIndex);
        UpdateCheckoutCount();
        map.Update(car, decal);
    } else {
        _selectedIndices.push_back(0);
        _selectedTypes.push_back(_tempType);
        _selectedDecalIndices.push_back(_tempDecalIndex);
        UpdateCheckoutCount();
        Log::Info("{}", preview.size.x);
        map.Add(car, decal);
    }
    EventHandler::OnDecalApplied.Raise();
    Persist();
    GameTelemetryTracker::Instance()->TrackDecalApplied(car, decal.decalIndex, DecalTypeName(_tempType),
                                                        GetCurrentDecalCount());
}

// Takes one sticker off the car, paid or not. The picture index passed in is replaced by the saved
// one before it is used, so callers may pass -1.
void DecalSelectManager::RemoveDecal(int slotIndex, int decalIndex) {
    Log::Info("_slotIndex {}", slotIndex);
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int car = CurrentCar();
    std::vector<DecalClass> list = player->carDecals.GetValue(car);
    // A slot the car does not have changes nothing, the queue included.
    if (!player->carDecals.ContainsKey(car) || slotIndex < 0 || slotIndex >= std::ssize(list)) return;

    const auto queued = std::ranges::find(_selectedIndices, slotIndex);
    if (queued != _selectedIndices.end()) {
        // Worked out before the erase, which makes the iterator invalid, and then used to erase
        // the same entry from the other two queues.
        const auto at = queued - _selectedIndices.begin();
        Log::Info("Index {}", at);
        _selectedIndices.erase(queued);
        _selectedTypes.erase(_selectedTypes.begin() + at);
        _selectedDecalIndices.erase(_selectedDecalIndices.begin() + at);
    }
    // The list closes up behind the removed sticker. With slots 2, 3 and 4 queued, removing 3
    // leaves 2 and 4, and the 4 becomes 3; removing a paid slot 0 would lower all three.
    for (int& later : _selectedIndices) {
        if (later > slotIndex) --later;
    }
    decalIndex = list[slotIndex].decalIndex;
    Log::Warning("Removing decal");
    list.erase(list.begin() + slotIndex);
    player->carDecals.Update(car, std::move(list));
    // Only now are the queue's slots those of the car's list.
    if (checkOutPanel && checkOutPanel->IsOpen())
        checkOutPanel->Setup(_selectedTypes, _selectedDecalIndices, _selectedIndices);
    UpdateCheckoutCount();
    EventHandler::OnDecalApplied.Raise();
    Persist();
    GameTelemetryTracker::Instance()->TrackDecalRemoved(car, decalIndex, GetCurrentDecalCount());
}

void DecalSelectManager::TryToCheckOut() {
    if (_selectedIndices.empty() || !checkOutPanel) return;
    checkOutPanel->Setup(_selectedTypes, _selectedDecalIndices, _selectedIndices);
    // The editor turns transparent but stays enabled, because OnDisable would take the unpaid
    // stickers off before they could be bought.
    if (canvasGroup) canvasGroup->alpha = 0.f, canvasGroup->interactable = false;
}

void DecalSelectManager::ResetAllDecals() {
    PlayerData* player = SavedData::TryGetPlayerData();
    const int car = CurrentCar();
    if (!player || !player->carDecals.ContainsKey(car)) return;
    // Paid stickers go too. The car keeps its key with an empty list, so the next ApplyDecal takes
    // the Update branch and starts at slot 0. The queues are emptied below because their slots no
    // longer exist.
    player->carDecals.Update(car, std::vector<DecalClass>{});
    Log::Info("Cleat It {}", player->carDecals.GetValue(car).size());
    _selectedIndices.clear();
    _selectedTypes.clear();
    _selectedDecalIndices.clear();
    UpdateCheckoutCount();
    EventHandler::OnDecalApplied.Raise();
    Persist();
    GameTelemetryTracker::Instance()->TrackDecalsReset(car);
}

void DecalSelectManager::RemoveAllTempDecals() {
    // Works from the back because ApplyDecal queues slots in rising order: taking the highest
    // first leaves the lower ones valid. Each pass shortens the queue by one, so the loop ends,
    // and the iterator is fetched again because the removal makes it invalid.
    for (auto slot = _selectedIndices.rbegin(); slot != _selectedIndices.rend();) {
        const int index = *slot;
        const size_t before = _selectedIndices.size();
        RemoveDecal(index, -1);
        // A slot the car lost some other way is dropped from the queue all the same.
        if (_selectedIndices.size() == before) {
            _selectedIndices.pop_back();
            _selectedTypes.pop_back();
            _selectedDecalIndices.pop_back();
        }
        slot = _selectedIndices.rbegin();
    }
    StowPreview();
    _selectedIndices = {};
    _selectedTypes = {};
    _selectedDecalIndices = {};
    SetActive(checkoutCountObject, false);
}

// Emptying the queues is what makes the stickers permanent: they are already in the car's list,
// and nothing marks them for removal any more.
void DecalSelectManager::OnDecalsBought() {
    _selectedIndices.clear();
    _selectedTypes.clear();
    _selectedDecalIndices.clear();
    if (checkoutCountText) checkoutCountText->SetText("0");
    SetActive(checkoutCountObject, false);
}

void DecalSelectManager::UpdateCheckoutCount() {
    if (checkoutCountText) checkoutCountText->SetText(std::to_string(_selectedIndices.size()));
    SetActive(checkoutCountObject, !_selectedIndices.empty());
}

void DecalSelectManager::Persist() {
    // The DataHandler save comes first and is tried without a session too; the cloud update
    // follows only with a session and a player who is not a guest. A std::exception from either is
    // logged and goes no further, so the caller can finish its edit.
    try {
        DataHandler* store = DataHandler::TryGetExisting();
        if (!store) return;
        store->SaveData(true);
        PlayerLocalDataGetter* cloud = PlayerLocalDataGetter::TryGetExisting();
        if (store->inGameData && !store->inGameData->isGuest && NakamaSessionHolder::Session() && cloud)
            cloud->UpdatePrivatePlayerData([](bool) {});
    } catch (const std::exception& error) {
        Log::Error("[DecalSelectManager] Failed to persist decals: {}", error.what());
    }
}
