#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class ApplyCamber;
class MeshRenderer;
class PaintableTexture;
namespace rooms {
class View;
}

/// Keeps the painted texture of one part of a car saved and loaded under a key of the car in use and the part's
/// names, and sets the part's main colour on request. The paint stays on this device: another player's car in a room,
/// a model of another car than the one in use and a store model show none.
class CarTextureApplier : public Component {
public:
    static constexpr double kSetupDelay = 0.1;   ///< s from enabling to the first load
    static constexpr double kReloadDelay = 1.2;  ///< s from an applied decal's save to the reload
    static constexpr const char* kMainColor = "_MainColor";
    static constexpr const char* kCutoff = "_Cutoff";

    int MaterialIndex = 0;       ///< the slot whose main colour the colour operations set
    int DecalMaterialIndex = 0;  ///< the slot drawn alpha-tested with the painted texture
    std::vector<Color> AllCarColors;
    // Which part this renderer is; any combination.
    bool Fender = false;
    bool bumper = false;
    bool spoiler = false;
    bool rails = false;
    bool rear = false;
    bool front = false;
    bool basemesh = false;
    bool LoadTheDecal = true;
    bool isStoreCar = false;
    /// The car that this model shows; -1 for any. A model of another car than the one in use keeps no paint.
    int carIndex = -1;

    void ApplyDecal();
    void OnUndo();
    void SaveDecal();
    void LoadDecal();
    void OnRemoveAllDecals();
    void OnCarColorBought(int colorIndex);
    void OnCarColorBoughtNEW(const Color& c);
    /// Empty without the data store or its record.
    void BuildSavedTextureKey();
    bool SafeHasMaterialIndex(int idx) const;

    const std::string& SavedTextureKey() const { return _savedTexKey; }
    bool IsSubscribed() const { return _subscribedDecalEvents; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Delay();
    bool KeepsPaint() const;

    Ref<PaintableTexture> _paintable;
    std::string _savedTexKey;
    Ref<ApplyCamber> _applyCamber;
    Ref<MeshRenderer> _renderer;
    Ref<rooms::View> view;
    bool _subscribedDecalEvents = false;
};
