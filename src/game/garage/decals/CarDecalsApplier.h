#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/playerdata/records/CustomDictionary.h"

class DecalProjector;

/// Shows a car model's saved image decals, decal i of the car's list on projector i.
class CarDecalsApplier : public Component {
public:
    int carIndex = 0;
    std::vector<Ref<DecalProjector>> decalProjectors;
    bool isGameplay = false;  ///< a driving car, not the showroom's model
    float bodyOffset = 0.f;   ///< added to the stored heights on a driving car

    /// What shows now.
    std::vector<DecalClass> decals;
    /// The paint, six hexadecimal digits, that picks the pictures' version.
    std::string CarColor;

    /// The car's saved decals; again whenever the editor changes them.
    void ApplyDecals();

    /// Whether 0.2126 r + 0.7152 g + 0.0722 b of the colour is at least `threshold`.
    static bool IsColorWhite(const Color& c, float threshold);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRemoteCopy() const;
    void Show(const std::string& paint, float lift);

    bool loggedMissingDecalHolder = false;
};
