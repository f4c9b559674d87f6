#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/playerdata/records/CustomDictionary.h"
#include "net/rooms/View.h"

class DecalProjector;

/// Shows a car model's saved image decals, decal i of the car's list on projector i. In a room the player's car sends
/// its paint and stickers, and everybody else's copy shows what arrives.
class CarDecalsApplier : public Component, public rooms::Observed {
public:
    /// Longer payloads are refused: ten stickers take about 1.5 kB.
    static constexpr size_t kMaxPayload = 8192;

    int carIndex = 0;
    std::vector<Ref<DecalProjector>> decalProjectors;
    bool isGameplay = false;  ///< a driving car, not the showroom's model
    float bodyOffset = 0.f;   ///< added to the stored heights on a driving car

    /// What shows now.
    std::vector<DecalClass> decals;
    /// The paint, six hexadecimal digits, that picks the pictures' version.
    std::string CarColor;
    /// The stickers as sent: a JSON array with the record's member names, "[]" for none.
    std::string cachedDecalPayload = "[]";

    /// The car's saved decals; again whenever the editor changes them.
    void ApplyDecals();
    /// Shows `decals` as they came from the room, in the sent paint's version.
    void ApplyMultiplayerDecals();
    void RebuildNetworkPayload();

    /// Null, with the reason, for text that is not an array of sticker objects with finite numbers and whole decal
    /// indexes, or that is too long.
    static std::optional<std::vector<DecalClass>> ParsePayload(std::string_view text, std::string& error);
    static std::string WritePayload(const std::vector<DecalClass>& list);

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

    /// Whether 0.2126 r + 0.7152 g + 0.0722 b of the colour is at least `threshold`.
    static bool IsColorWhite(const Color& c, float threshold);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRemoteCopy() const;
    void Show(const std::string& paint, float lift);

    Ref<rooms::View> view;
    Job pendingStart;
    std::string lastReceivedCarColor;
    std::string lastReceivedDecalPayload;
    bool loggedNetworkPayloadError = false;
    bool loggedMissingDecalHolder = false;
};
