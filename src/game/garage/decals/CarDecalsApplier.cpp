/*
 * Puts a car's decal list onto its projectors and carries that list between players. ApplyDecals
 * takes the local player's saved list, draws it through Show and caches it as JSON, which
 * WriteStream sends together with the paint. On another player's copy, ReadStream accepts that
 * pair from the owner, parses it and draws through the same Show. Both paths share decals and
 * CarColor and must fill them before drawing.
 */
#include "game/garage/decals/CarDecalsApplier.h"

#include <cmath>

#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/View.h"

namespace {

/// Depth is stored but always drawn as this, which reaches through the car.
constexpr float kDepth = 2.f;

}  // namespace

bool CarDecalsApplier::IsColorWhite(const Color& c, float threshold) {
    return CarColorApplier::PaintLuminance(c) >= threshold;
}

void CarDecalsApplier::OnCreate() {
    // Can stay null; the car then counts as the player's own and ReadStream ignores what arrives.
    view = GetInParent<rooms::View>();
}

void CarDecalsApplier::OnStart() {
    DataHandler* store = DataHandler::TryGetExisting();
    if (!store || !store->inGameData)
        return Log::Warning("[CarDecalsApplier] DataHandler not ready, delaying decal application.");
    // In a room a driving car waits until its owner is known.
    if (isGameplay && *PlayMode::isMultiplayer) {
        // The handle is kept so that OnDisable can stop a call that is still waiting.
        pendingStart = CallAfter(CarColorApplier::kRemoteDelay, [this] { ApplyDecals(); });
        return;
    }
    ApplyDecals();
}

void CarDecalsApplier::OnEnable() {
    if (!isGameplay) decals.clear();
    EventHandler::OnDecalApplied.Add(*this, [this] { ApplyDecals(); });
}

void CarDecalsApplier::OnDisable() {
    pendingStart.Stop();
    EventHandler::OnDecalApplied.Remove(*this);
}

bool CarDecalsApplier::IsRemoteCopy() const {
    return isGameplay && *PlayMode::isMultiplayer && view && !view->IsMine();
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
    // The lift is added only while drawing; decals keeps the saved heights, and those are what is
    // sent.
    Show(CarColor, isGameplay ? bodyOffset : 0.f);
    RebuildNetworkPayload();
}

void CarDecalsApplier::ApplyMultiplayerDecals() {
    if (decalProjectors.empty()) return;
    Show(CarColor, 0.f);
}

// Called when the decals are applied, so that WriteStream can send the ready text without
// formatting it each time.
void CarDecalsApplier::RebuildNetworkPayload() {
    cachedDecalPayload = decals.empty() ? "[]" : WritePayload(decals);
}

void CarDecalsApplier::WriteStream(rooms::Values& stream) {
    // ReadStream takes the values in this order, paint first, so both must change together.
    stream = {CarColor, cachedDecalPayload.empty() ? std::string("[]") : cachedDecalPayload};
}

void CarDecalsApplier::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    // Only the car's owner may change it; a message from another player is dropped before anything
    // is read.
    if (!view || view->IsMine() || view->Owner() != &sender) return;
    std::string color;
    std::string payload = "[]";
    if (!stream.Read(color)) {
        color.clear();
        // Steps over the value that could not be read as text, so that the next Read gets the
        // payload.
        stream.Skip();
    }
    if (!stream.Read(payload)) payload = "[]";
    // Repeated values end here, which saves parsing and creating new materials for each message.
    if (color == lastReceivedCarColor && payload == lastReceivedDecalPayload) return;
    CarColor = color;
    lastReceivedCarColor = std::move(color);
    lastReceivedDecalPayload = payload;
    std::string error;
    std::optional<std::vector<DecalClass>> parsed = ParsePayload(payload, error);
    if (!parsed) {
        // What shows stays, and the same text is not read again until another comes.
        if (!std::exchange(loggedNetworkPayloadError, true))
            Log::Warning("[CarDecalsApplier] Ignored invalid Photon decal payload: {}", error);
        return;
    }
    decals = std::move(*parsed);
    ApplyMultiplayerDecals();
}

namespace {

/// Millimetres and tenths of a degree are all a sticker needs, and keep the stream short.
std::string Short(float value, int decimals) {
    // With 3 decimals, 1.2 becomes "1.200" and then "1.2", 2 becomes "2.000", "2." and then "2",
    // and -0.0001 becomes "-0.000", "-0" and finally "0".
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // The test for a point keeps whole numbers intact; without it "10" would lose its zero.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string CarDecalsApplier::WritePayload(const std::vector<DecalClass>& list) {
    std::string text = "[";
    for (const DecalClass& decal : list) {
        // Longer than the opening bracket means that an element is already in, so a comma is due.
        if (text.size() > 1) text += ',';
        text += fmt::format(
            R"({{"decalIndex":{},"xPosition":{},"yPosition":{},"zPosition":{},"xRotation":{},"yRotation":{},)"
            R"("zRotation":{},"xSize":{},"ySize":{},"zSize":{}}})",
            decal.decalIndex, Short(decal.xPosition, 3), Short(decal.yPosition, 3), Short(decal.zPosition, 3),
            Short(decal.xRotation, 1), Short(decal.yRotation, 1), Short(decal.zRotation, 1), Short(decal.xSize, 3),
            Short(decal.ySize, 3), Short(decal.zSize, 2));
    }
    return text + "]";
}

std::optional<std::vector<DecalClass>> CarDecalsApplier::ParsePayload(std::string_view text, std::string& error) {
    if (text.empty()) return std::vector<DecalClass>{};
    // Checked before parsing, so that the work done on a received text is limited by its length.
    if (text.size() > kMaxPayload) {
        error = fmt::format("{} bytes, more than {}", text.size(), kMaxPayload);
        return std::nullopt;
    }
    const JsonNode root = JsonNode::TryParse(text, "decal payload");
    // A JSON null also gives a node that does not exist, so the text itself tells it from a parse
    // failure.
    if (!root.Exists() && text != "null") {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.Exists()) return std::vector<DecalClass>{};
    if (!root.IsArray()) {
        error = "not an array";
        return std::nullopt;
    }
    std::vector<DecalClass> read;
    for (const JsonNode& item : root.Items()) {
        if (!item.IsObject()) {
            error = "an element that is not an object";
            return std::nullopt;
        }
        DecalClass decal;
        bool sound = true;
        // An absent field keeps its default. After the first bad field the rest are passed over,
        // so error names the first one.
        DecalClass::Fields(decal, [&](std::string_view name, auto& field) {
            const JsonNode value = item[std::string(name)];
            if (!sound || !value.Exists()) return;
            if (!value.IsNumber()) {
                sound = false;
                error = fmt::format("{} is not a number", name);
                return;
            }
            const double number = value.Double();
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, int>) {
                // 12.5 fails the floor test and 3000000000 the 1e9 limit; the latter would not fit
                // a 32-bit int, where the cast is undefined.
                if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > 1e9) {
                    sound = false;
                    error = fmt::format("{} is not a whole number", name);
                    return;
                }
                field = static_cast<int>(number);
            } else {
                // One beyond the float range reads as infinity.
                const auto narrowed = static_cast<float>(number);
                if (!std::isfinite(narrowed)) {
                    sound = false;
                    error = fmt::format("{} is not finite", name);
                    return;
                }
                field = narrowed;
            }
        });
        // One bad element refuses the whole list, so a half-read one is not drawn.
        if (!sound) return std::nullopt;
        read.push_back(decal);
    }
    return read;
}

// paint picks the version of the pictures and lift is added to the height. Without the library it
// returns before hiding anything, so what shows stays.
void CarDecalsApplier::Show(const std::string& paint, float lift) {
    const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting();
    if (!library) {
        if (!std::exchange(loggedMissingDecalHolder, true))
            Log::Warning("[CarDecalsApplier] DecalsTextureHolder not available.");
        return;
    }
    // All are hidden first, so projectors left over from a longer list, or skipped below, stay
    // off.
    for (const Ref<DecalProjector>& projector : decalProjectors) {
        if (projector) projector->GetObject().SetActive(false);
    }
    const DecalColor version = DecalsTextureHolder::ColorFor(paint);
    for (size_t i = 0; i < decals.size(); ++i) {
        if (i >= decalProjectors.size()) {
            Log::Warning("[CarDecalsApplier] Not enough decal projectors. Need {0}, have {1}.", decals.size(),
                         decalProjectors.size());
            // With 5 decals and 3 projectors the first three are handled and one warning covers
            // the rest; the checks below skip a single decal instead.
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
        // Changes a copy, so whatever else uses the same material keeps its own picture.
        Material look = *projector->material;
        look.texture = std::move(picture);
        projector->SetMaterial(Material::Create(std::move(look)));
        Object& place = projector->GetObject();
        place.SetLocalPosition({decal.xPosition, decal.yPosition + lift, decal.zPosition});
        place.SetLocalAngles({decal.xRotation, decal.yRotation, decal.zRotation});
        projector->SetSize({decal.xSize, decal.ySize, kDepth});
        // Switched on last, once the picture, place and size are set.
        place.SetActive(true);
    }
}
