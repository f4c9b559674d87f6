#pragma once

#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "game/playerdata/records/CarsRimData.h"
#include "game/playerdata/records/TuningData.h"
#include "net/rooms/View.h"

class ApplyCamber;

/// Shows a car's tuning: lifts the body, and gives a custom rim its tyre and its size. It previews the tuning panel's
/// values, shows the saved record again when the panel applies, cancels or resets, and in a room shows the owner's
/// tuning on everybody else's copy of the car.
class TuningApplier : public Component, public rooms::Observed {
public:
    static constexpr float SmallRimSize = 0.9f;
    static constexpr float MediumRimSize = 1.f;
    static constexpr float LargeRimSize = 1.12f;

    Ref<Object> flTire;
    Ref<Object> frTire;
    Ref<Object> rlTire;
    Ref<Object> rrTire;
    /// By tyre size: 0 small, 1 medium, 2 large; each near, and the coarse one for afar.
    std::vector<MeshPtr> tireSizes;
    std::vector<MeshPtr> coarseTireSizes;
    Ref<Object> carParent;  ///< the body
    float offSet = 0.f;     ///< m, the body's own height
    int index = 0;          ///< whose record it shows
    std::vector<Ref<Object>> activatedRims;
    Ref<ApplyCamber> camber;

    void ApplyTuningUpgrade();
    void ApplyTuningUpgrade(float suspension, float frontCamber, float rearCamber, float frontFlange, float rearFlange,
                            int tireConfig);
    void ApplyRimSize(int tireConfig);
    void ApplyNetworkTuningUpgrade(int rimCategory, float suspension, float frontCamber, float rearCamber,
                                   float frontFlange, float rearFlange, int tireConfig);
    void ApplyNetworkRimSize(int rimCategory, int tireConfig);
    bool IsSameNetworkTuning(int rimCategory, float suspension, float frontCamber, float rearCamber, float frontFlange,
                             float rearFlange, int tireConfig) const;
    void CacheNetworkTuning(int rimCategory, float suspension, float frontCamber, float rearCamber, float frontFlange,
                            float rearFlange, int tireConfig);
    /// Takes the rims that are shown now, and gives them the tyre size of the tuning that the car shows.
    void SetRims(std::vector<Ref<Object>> rims);
    void SetTireData(Object*, float, float, float) {}

    /// The rim's scale at a tyre size; 0 for one that names none.
    static float RimScale(int tireConfig);

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRemoteCopy() const;
    void Lift(float suspension);
    void SizeRims(int tireConfig, bool announce);

    Ref<rooms::View> view;
    std::optional<TuningData> currentTuningData;
    RimCategory currentRimCategory = RimCategory::Black;
    float flXposition = 0.f;
    float frXposition = 0.f;
    float rlXposition = 0.f;
    float rrXposition = 0.f;

    bool hasNetworkTuningState = false;
    TuningData lastNetwork;
    int lastNetworkRimCategory = 0;
    bool loggedBadNetworkTuningPayload = false;
};
