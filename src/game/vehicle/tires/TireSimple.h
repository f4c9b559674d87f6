#pragma once

#include "game/vehicle/tires/Tire.h"

namespace Durvane {

/// One Magic Formula curve for each direction, in proportion to the load.
class TireSimple : public Tire {
public:
    float Lnb = 15.f, Lnc = 2.f, Lnd = 1.f, Lne = 0.95f;  ///< longitudinal B, C, D and E
    float Ltb = 5.f, Ltc = 2.f, Ltd = 1.f, Lte = 0.9f;    ///< lateral

    void init() override;
    void describe(SettingsArchive& archive) override;

private:
    void evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float pressure,
                  float radius, float Vx) override;
};

}  // namespace Durvane
