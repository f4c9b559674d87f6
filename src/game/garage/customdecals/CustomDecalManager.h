#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class DecalProjector;
class Texture;

/// Where a text decal lies: the projector's local pose below the car's projector parent, and its box.
struct DecalTransformData {
    Vec3 position{0.f};
    Vec3 eulerRotation{0.f};  ///< degrees
    Vec3 scale{1.f};
    Vec3 projectorSize{1.f};

    /// Nothing unless every member is there and finite.
    static std::optional<DecalTransformData> Parse(std::string_view json);
    std::string ToJson() const;
};

/// Keeps the player's text decals on this device, in the preferences: each one a PNG picture and a placement,
/// numbered per car. Indices are never reused until every decal of the car is deleted. One lives for the whole run;
/// each garage hands it the preview, the gesture object and the panel of its own scene.
class CustomDecalManager : public Component {
public:
    static constexpr const char* SaveKeyPrefix = "CustomDecalRT_";
    static constexpr const char* CountSuffix = "_Count";
    static constexpr int DefaultWidth = 512;
    static constexpr int DefaultHeight = 256;
    /// A stored size outside 1 .. this counts as missing.
    static constexpr int kMaxSide = 4096;

    Ref<DecalProjector> carDecalProjector;  ///< the editor's preview
    Ref<Object> CustomDecalGesture;
    Ref<Object> CustomDecalUIPanel;

    static inline Event<int, int> OnCustomDecalSaved;    ///< car, decal index
    static inline Event<int, int> OnCustomDecalDeleted;  ///< car, decal index

    static CustomDecalManager* Instance() { return instance.Get(); }

    static std::string SlotKey(int carId, int decalIndex);
    static int GetDecalCount(int carId);
    static int AllocateNextIndex(int carId);
    static bool HasSavedDecal(int carId, int decalIndex);

    int SaveNewDecal(int carId, const Texture* source);
    void SaveRenderTexture(int carId, int decalIndex, const Texture* source);
    static void SaveDecalTransform(int carId, int decalIndex, const Object& t, Vec3 decalSize);
    static bool LoadIntoRenderTexture(int carId, int decalIndex, Texture* destination);
    static std::optional<DecalTransformData> TryLoadDecalTransform(int carId, int decalIndex);
    std::shared_ptr<Texture> GetOrCreateDisplayRT(int carId, int decalIndex);
    static Sprite GetSavedSnapshot(int carId, int decalIndex);
    void DeleteDecal(int carId, int decalIndex);
    void DeleteAllDecals(int carId);

    /// The editor's 512 x 256 picture to draw the text into.
    static std::shared_ptr<Texture> CreateScratchRT();
    /// Makes a display picture transparent.
    static void ClearRT(Texture* rt);

    size_t CachedPictureCount() const { return _displayRTs.size(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void PanelOn();
    void PanelOff();
    /// Takes a later garage's scene objects, and runs the enable steps on them.
    void Adopt(CustomDecalManager& newcomer);
    void Prepare();

    static inline Ref<CustomDecalManager> instance;
    std::map<std::pair<int, int>, std::shared_ptr<Texture>> _displayRTs;
};
