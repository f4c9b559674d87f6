/*
 * Turns a plate into a painted texture, puts it on a car's plate renderer and keeps copies of the
 * car in a room in step. The plate comes from the save, a preview event or the room stream and
 * ends in ApplyPlate or HidePlate, which also record syncPlateIndex and syncEmpty. WriteStream
 * sends those two values and ReadStream compares incoming ones with them, so the look and the sync
 * state have to change together. The red plate component works apart from this, on a stored
 * preference and an event.
 */
#include "game/garage/plates/PlateShower.h"

#include <map>

#include "engine/platform/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace {

constexpr Color kInk = Color::Hex(0x15171B);

/// Texts in the four cells of a standard plate: numbers on the left, letters on the right, Arabic above Latin.
Image PaintPlate(const NumberPlatesSO& plate) {
    const Image& background = plate.plateBackgroundSprite.texture->GetImage();
    const auto width = static_cast<float>(background.Width());
    const auto height = static_cast<float>(background.Height());
    Painter painter(background.Width(), background.Height());
    painter.Draw(background, 0, 0, width, height);
    // A plate without a row of texts is its background alone.
    if (plate.IsPremiumPlate || !plate.Plates) return painter.ToImage();
    const PlatesClass& row = *plate.Plates;
    // The background leaves a strip at the right for its emblem, and a margin all round.
    const float margin = height * 0.1f;
    // A 1000 by 200 background gives a margin of 20 and cells of 410 by 80, so the right column
    // ends at 840 and 160 stay free for the emblem.
    const float cellWidth = (width * 0.86f - 2 * margin) / 2;
    const float cellHeight = (height - 2 * margin) / 2;
    const auto cell = [&](int column, int line) {
        const float inset = cellHeight * 0.12f;
        return Rect{margin + column * cellWidth + inset, margin + line * cellHeight + inset, cellWidth - 2 * inset,
                    cellHeight - 2 * inset};
    };
    painter.Text(ArabicDigits(row.plateEnglishNumbers), cell(0, 0), kInk);
    painter.Text(row.plateArabicText, cell(1, 0), kInk);
    painter.Text(row.plateEnglishNumbers, cell(0, 1), kInk);
    painter.Text(row.plateEnglishText, cell(1, 1), kInk);
    return painter.ToImage();
}

}  // namespace

// The painting is put off through a lambda that holds the plate by reference, so the plate has to
// outlive the unpainted texture.
std::shared_ptr<Texture> PlateShower::PlatePicture(const NumberPlatesSO& plate) {
    if (!plate.plateBackgroundSprite.texture) return nullptr;
    if (plate.IsPremiumPlate) return plate.plateBackgroundSprite.texture;
    static std::map<const NumberPlatesSO*, std::weak_ptr<Texture>> painted;
    // Weak entries share one picture among its users without keeping it alive; once the last user
    // lets go, the next call makes a new one.
    std::weak_ptr<Texture>& cached = painted[&plate];
    if (auto texture = cached.lock()) return texture;
    auto texture = Texture::Lazy([&plate] { return PaintPlate(plate); }, {.mipmaps = true});
    cached = texture;
    return texture;
}

void PlateShower::OnCreate() {
    plateRenderer = Get<MeshRenderer>();
    view = GetInParent<rooms::View>();
}

void PlateShower::OnEnable() {
    EventHandler::OnPlatePreview.Add(*this, &PlateShower::OnPlateDisplay);
    EventHandler::OnPlateEquipped.Add(*this, &PlateShower::LoadSavedPlate);
    // A remote copy waits for its owner's stream, since the save here describes the local player's
    // plates.
    if (!IsRemoteCopy()) LoadSavedPlate();
}

void PlateShower::OnDisable() {
    EventHandler::OnPlatePreview.Remove(*this);
    EventHandler::OnPlateEquipped.Remove(*this);
}

bool PlateShower::IsRemoteCopy() const {
    return *PlayMode::isMultiplayer && view && view->Owner() && !view->IsMine();
}

void PlateShower::LoadSavedPlate() {
    DataHandler* store = DataHandler::TryGetExisting();
    if (!store || !allPlatesData) return HidePlate();
    std::string sceneName = scene::Name();
    // Lower case makes the prefix test ignore case; the unsigned char matters because tolower is
    // undefined for negative values.
    std::ranges::transform(sceneName, sceneName.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool inGarage = sceneName.starts_with("garage");
    // The garage can show a car other than the one in use, so it has its own index.
    const int car = inGarage ? store->garageSelectedCarIndex : store->inGameData->CurrentCar;
    PlayerData& player = store->inGameData->playerData;
    CarPlateData& entry = player.carsPlates.GetCar(car);
    if (const NumberPlatesSO* plate = entry.isEmptyPlate ? nullptr : allPlatesData->At(entry.currentPlate)) {
        if (IsRemoteCopy() || OwnsPlate(player.plates, entry.currentPlate, *plate, car)) return ApplyPlate(plate);
        // Not owned: forgotten here, and by the next save.
        entry.isEmptyPlate = true;
    }
    HidePlate();
}

void PlateShower::ApplyPlate(const NumberPlatesSO* plate) {
    if (!plate || plate->isEmptyPlate) return HidePlate();
    const MaterialPtr& base = plate->IsPremiumPlate ? blackPlateMaterial : simplePlateMaterial;
    MaterialPtr& own = plate->IsPremiumPlate ? premiumMaterialInstance : standardMaterialInstance;
    // The texture is set on a private copy, made once per kind of plate, because changing the base
    // would change whatever else shares it.
    if (!own && base) own = std::make_shared<Material>(*base);
    if (own) own->texture = PlatePicture(*plate);
    Show(own);
    syncPlateIndex = allPlatesData ? allPlatesData->IndexOf(plate) : -1;
    syncEmpty = false;
}

void PlateShower::HidePlate() {
    if (plateRenderer) plateRenderer->SetEnabled(false);
    syncPlateIndex = -1;
    syncEmpty = true;
}

void PlateShower::Show(const MaterialPtr& material) {
    if (!plateRenderer) return;
    // Without a material the renderer is still switched on and keeps the one it has.
    if (material && !plateRenderer->materials.empty()) plateRenderer->materials[0] = material;
    plateRenderer->SetEnabled(true);
}

void PlateShower::WriteStream(rooms::Values& stream) {
    // The order and types must match the Read call in ReadStream.
    stream = {int32_t{syncPlateIndex}, syncEmpty};
}

void PlateShower::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    if (!view || view->IsMine() || view->Owner() != &sender) return;
    int32_t index = -1;
    bool empty = true;
    if (!stream.Read(index, empty)) return;
    // The flag lets the first message through even when it equals the starting values of -1 and
    // empty, so that the renderer is really hidden once.
    if (hasAppliedSyncedPlate && index == syncPlateIndex && empty == syncEmpty) return;
    hasAppliedSyncedPlate = true;
    if (!empty && index >= 0) {
        if (const NumberPlatesSO* plate = allPlatesData ? allPlatesData->At(index) : nullptr) ApplyPlate(plate);
        return;
    }
    HidePlate();
}

void RedPlateAppiler::Apply(bool isActive) {
    SetActive(numberPlate, isActive);
}

void RedPlateAppiler::OnEnable() {
    RedlateEvents::OnPlateStateChanged.Add(*this, &RedPlateAppiler::Apply);
    // With no stored choice the default of 1 shows the red plate.
    Apply(Preferences::GetInt(RedlateEvents::kPlateKey, 1) == 1);
}

void RedPlateAppiler::OnDisable() {
    RedlateEvents::OnPlateStateChanged.Remove(*this);
}
