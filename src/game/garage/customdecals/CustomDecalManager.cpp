/*
 * Stores text decals in the preferences and keeps one shared display picture per car and index in
 * memory. Saving takes the next index, writes the picture and its size, and updates the cached
 * picture if there is one; the placement is written by a separate call. Loading goes the other
 * way, from Base64 and PNG to an image, and a failure gives an empty result or a transparent
 * picture. The first manager created survives scene changes, and later ones pass it their scene
 * objects and are destroyed. Panel events switch the editor's preview, gestures and panel on and
 * off.
 */
#include "game/garage/customdecals/CustomDecalManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Image.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"

namespace {

// The order must match the fields arrays in Parse and ToJson, which pair names with members by
// position.
constexpr const char* kVectors[] = {"position", "eulerRotation", "scale", "projectorSize"};

/// The stored picture, or nothing when its text is not Base64 or not a PNG.
std::optional<Image> StoredPicture(const std::string& key) {
    const std::optional<std::string> bytes = Crypto::FromBase64(Preferences::GetString(key));
    if (!bytes) return std::nullopt;
    return Image::DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
}

/// A stored side, or the default where it is missing or out of range.
int StoredSide(const std::string& key, int fallback) {
    if (!Preferences::Has(key)) return fallback;
    const int side = Preferences::GetInt(key, fallback);
    // A stored 4096 is kept, while 0 or 5000 gives the default, so a damaged entry cannot ask for
    // an empty or huge picture.
    return side >= 1 && side <= CustomDecalManager::kMaxSide ? side : fallback;
}

}  // namespace

std::optional<DecalTransformData> DecalTransformData::Parse(std::string_view json) {
    // Exceptions are turned off here: malformed text gives a discarded value, which is not an
    // object and so ends at the next check.
    const nlohmann::json read = nlohmann::json::parse(json, nullptr, false);
    if (!read.is_object()) return std::nullopt;
    DecalTransformData data;
    Vec3* fields[] = {&data.position, &data.eulerRotation, &data.scale, &data.projectorSize};
    for (size_t i = 0; i < std::size(kVectors); ++i) {
        const auto member = read.find(kVectors[i]);
        if (member == read.end() || !member->is_object()) return std::nullopt;
        for (int axis = 0; axis < 3; ++axis) {
            const auto value = member->find(std::string(1, static_cast<char>('x' + axis)));
            if (value == member->end() || !value->is_number()) return std::nullopt;
            const double number = value->get<double>();
            // Both widths are checked because 1e39 is finite as a double but lies beyond the range
            // of a float.
            if (!std::isfinite(number) || !std::isfinite(static_cast<float>(number))) return std::nullopt;
            (*fields[i])[axis] = static_cast<float>(number);
        }
    }
    return data;
}

std::string DecalTransformData::ToJson() const {
    nlohmann::json written = nlohmann::json::object();
    const Vec3* fields[] = {&position, &eulerRotation, &scale, &projectorSize};
    for (size_t i = 0; i < std::size(kVectors); ++i)
        written[kVectors[i]] = {{"x", fields[i]->x}, {"y", fields[i]->y}, {"z", fields[i]->z}};
    return written.dump();
}

void CustomDecalManager::OnCreate() {
    if (CustomDecalManager* survivor = instance.Get(); survivor && survivor != this) {
        // The first manager keeps its pictures; this scene's objects go to it, since they die with the scene.
        survivor->Adopt(*this);
        GetObject().Destroy();
        return;
    }
    instance = this;
    GetObject().KeepAcrossScenes();
}

void CustomDecalManager::Adopt(CustomDecalManager& newcomer) {
    carDecalProjector = newcomer.carDecalProjector;
    CustomDecalGesture = newcomer.CustomDecalGesture;
    CustomDecalUIPanel = newcomer.CustomDecalUIPanel;
    // The survivor is already enabled and gets no new OnEnable for this scene, so the fresh
    // objects are put into their starting state here.
    if (IsActiveAndEnabled()) Prepare();
}

void CustomDecalManager::OnEnable() {
    // A newcomer that has given way to the survivor must not subscribe, or two managers would
    // answer the panel events.
    if (instance != this) return;
    Prepare();
    EventHandler::CustomizationPanelON.Add(*this, &CustomDecalManager::PanelOn);
    EventHandler::CustomizationPanelOFF.Add(*this, &CustomDecalManager::PanelOff);
}

void CustomDecalManager::OnDisable() {
    EventHandler::CustomizationPanelON.Remove(*this);
    EventHandler::CustomizationPanelOFF.Remove(*this);
}

void CustomDecalManager::Prepare() {
    SetActive(CustomDecalUIPanel, false);
    if (carDecalProjector) {
        // The object stays active and only the projector component is off, so PanelOn has just the
        // component to enable.
        carDecalProjector->GetObject().SetActive(true);
        carDecalProjector->SetEnabled(false);
    }
}

void CustomDecalManager::PanelOn() {
    if (carDecalProjector) carDecalProjector->SetEnabled(true);
    SetActive(CustomDecalGesture, true);
    SetActive(CustomDecalUIPanel, true);
}

void CustomDecalManager::PanelOff() {
    if (carDecalProjector) carDecalProjector->SetEnabled(false);
    SetActive(CustomDecalGesture, false);
    SetActive(CustomDecalUIPanel, false);
}

std::string CustomDecalManager::SlotKey(int carId, int decalIndex) {
    // Car 7 with decal 2 gives "CustomDecalRT_7_2" for the picture; the same key with _W, _H and
    // _TR holds the width, height and placement.
    return fmt::format("{0}{1}_{2}", SaveKeyPrefix, carId, decalIndex);
}

namespace {

std::string CountKey(int carId) {
    return fmt::format("{}{}{}", CustomDecalManager::SaveKeyPrefix, carId, CustomDecalManager::CountSuffix);
}

}  // namespace

int CustomDecalManager::GetDecalCount(int carId) {
    // This is the next free index, not the number of decals left: after saving three and deleting
    // one it is still 3. Callers loop below it and test each index with HasSavedDecal.
    return std::max(Preferences::GetInt(CountKey(carId), 0), 0);
}

int CustomDecalManager::AllocateNextIndex(int carId) {
    const int next = GetDecalCount(carId);
    // The new count is set without a Preferences::Save; the saving of the picture that follows
    // does that.
    Preferences::SetInt(CountKey(carId), next + 1);
    return next;
}

bool CustomDecalManager::HasSavedDecal(int carId, int decalIndex) {
    return Preferences::Has(SlotKey(carId, decalIndex));
}

int CustomDecalManager::SaveNewDecal(int carId, const Texture* source) {
    // The index is taken before the picture is written, so a null source leaves a gap that the
    // loops skip.
    const int index = AllocateNextIndex(carId);
    SaveRenderTexture(carId, index, source);
    return index;
}

void CustomDecalManager::SaveRenderTexture(int carId, int decalIndex, const Texture* source) {
    if (!source) return Log::Warning("[CustomDecalManager] SaveRenderTexture: source is null.");
    // A render target has to be read back, while an ordinary texture hands over its image.
    const Image picture = source->IsTarget() ? render::Read(*source) : source->GetImage();
    const std::vector<uint8_t> png = picture.EncodePng();
    const std::string key = SlotKey(carId, decalIndex);
    Preferences::SetString(key, Crypto::ToBase64({reinterpret_cast<const char*>(png.data()), png.size()}));
    Preferences::SetInt(key + "_W", source->Width());
    Preferences::SetInt(key + "_H", source->Height());
    Preferences::Save();
    // Displays hold the cached texture itself, so it is rewritten in place instead of replaced.
    // This has to come after the preferences are written, because the load reads from them.
    if (const auto cached = _displayRTs.find({carId, decalIndex}); cached != _displayRTs.end())
        LoadIntoRenderTexture(carId, decalIndex, cached->second.get());
    Log::Info("[CustomDecalManager] Saved decal carId={0} index={1}", carId, decalIndex);
    // When a new decal is being saved its placement may not be stored yet; OnWindowTextChanged,
    // raised by the editor after both, is the signal that covers the two.
    OnCustomDecalSaved.Raise(carId, decalIndex);
}

void CustomDecalManager::SaveDecalTransform(int carId, int decalIndex, const Object& t, Vec3 decalSize) {
    // The pose is local, so it fits a projector only below the same parent as the object it was
    // taken from.
    const DecalTransformData data{t.LocalPosition(), t.LocalAngles(), t.LocalScale(), decalSize};
    Log::Info("Saving decal transform for carId={0} index={1} size={2}", carId, decalIndex,
              fmt::format("({:.2f}, {:.2f}, {:.2f})", decalSize.x, decalSize.y, decalSize.z));
    Preferences::SetString(SlotKey(carId, decalIndex) + "_TR", data.ToJson());
    Preferences::Save();
}

bool CustomDecalManager::LoadIntoRenderTexture(int carId, int decalIndex, Texture* destination) {
    const std::string key = SlotKey(carId, decalIndex);
    if (!destination || !Preferences::Has(key)) return false;
    std::optional<Image> picture = StoredPicture(key);
    if (!picture) {
        Log::Warning("[CustomDecalManager] Failed to decode PNG carId={0} index={1}", carId, decalIndex);
        return false;
    }
    // The destination keeps its size: a stored 1024 x 512 picture is scaled down to fit a 512 x
    // 256 texture.
    const bool sameSize = picture->Width() == destination->Width() && picture->Height() == destination->Height();
    destination->SetImage(sameSize ? std::move(*picture)
                                   : picture->Resized(destination->Width(), destination->Height()));
    return true;
}

std::optional<DecalTransformData> CustomDecalManager::TryLoadDecalTransform(int carId, int decalIndex) {
    const std::string key = SlotKey(carId, decalIndex) + "_TR";
    if (!Preferences::Has(key)) return std::nullopt;
    return DecalTransformData::Parse(Preferences::GetString(key));
}

std::shared_ptr<Texture> CustomDecalManager::GetOrCreateDisplayRT(int carId, int decalIndex) {
    if (const auto cached = _displayRTs.find({carId, decalIndex}); cached != _displayRTs.end()) return cached->second;
    const std::string key = SlotKey(carId, decalIndex);
    const int width = StoredSide(key + "_W", DefaultWidth);
    const int height = StoredSide(key + "_H", DefaultHeight);
    // A new picture starts transparent, whatever its load makes of it.
    std::shared_ptr<Texture> picture = Texture::Create(Image(width, height, Color::Clear()));
    LoadIntoRenderTexture(carId, decalIndex, picture.get());
    // The picture is cached even if its load failed; a later save to this index fills the same
    // texture.
    _displayRTs[{carId, decalIndex}] = picture;
    return picture;
}

Sprite CustomDecalManager::GetSavedSnapshot(int carId, int decalIndex) {
    const std::string key = SlotKey(carId, decalIndex);
    if (!Preferences::Has(key)) return {};
    std::optional<Image> picture = StoredPicture(key);
    if (!picture) return {};
    // Each call makes a separate texture outside the cache, so clearing a display picture leaves a
    // thumbnail as it is.
    return {Texture::Create(std::move(*picture)), fmt::format("text decal {} {}", carId, decalIndex)};
}

void CustomDecalManager::DeleteDecal(int carId, int decalIndex) {
    const std::string key = SlotKey(carId, decalIndex);
    // The empty suffix removes the picture itself, which is the key HasSavedDecal looks for. The
    // car's count stays, so the index is not given out again.
    for (const char* suffix : {"", "_W", "_H", "_TR"}) Preferences::Delete(key + suffix);
    Preferences::Save();
    // The texture is cleared but stays in the cache, so whoever still holds it shows nothing.
    if (const auto cached = _displayRTs.find({carId, decalIndex}); cached != _displayRTs.end())
        ClearRT(cached->second.get());
    OnCustomDecalDeleted.Raise(carId, decalIndex);
    Log::Info("[CustomDecalManager] Deleted decal carId={0} index={1}", carId, decalIndex);
}

void CustomDecalManager::DeleteAllDecals(int carId) {
    const int count = GetDecalCount(carId);
    // Indices deleted earlier are passed through DeleteDecal again, so the deletion event is
    // raised for them too.
    for (int i = 0; i < count; ++i) DeleteDecal(carId, i);
    // With the count gone, the car's next decal gets index 0.
    Preferences::Delete(CountKey(carId));
    Preferences::Save();
}

std::shared_ptr<Texture> CustomDecalManager::CreateScratchRT() {
    return Texture::CreateTarget(DefaultWidth, DefaultHeight);
}

void CustomDecalManager::ClearRT(Texture* rt) {
    // Render targets are left untouched; the display pictures made above are ordinary textures.
    if (!rt || rt->IsTarget()) return;
    rt->SetImage(Image(rt->Width(), rt->Height(), Color::Clear()));
}
