/*
 * Turns load, slip ratio, slip angle, camber, pressure, radius and Vx into two forces and three
 * moments, shaped by the coefficients below. The work is split by input: fillTerms takes what
 * doesn't depend on slip, and applySlips takes its Terms together with the slips and Vx. The
 * forces have to come before the moments, because the overturning moment needs Fy, the rolling
 * moment needs Fx, and the aligning moment needs Fx and the whole lateral result.
 */
#pragma once

#include "game/vehicle/tires/Tire.h"

namespace Durvane {

/// The Magic Formula 6.1, with inflation pressure and the three moments. In places it knowingly differs from the
/// published model: in its signs, in the squared arctangent of the overturning moment, and in having no clamps.
class TireMF61 : public Tire {
public:
    // Longitudinal force.
    float PCX1 = 1.579f;
    // A coefficient that is 0 by default, such as PDX3, multiplies its term of the formula away,
    // so it has no effect until it is set.
    float PDX1 = 1.0422f, PDX2 = -0.08285f, PDX3 = 0.f;
    float PEX1 = 0.11113f, PEX2 = 0.3143f, PEX3 = 0.f, PEX4 = 0.001719f;
    float PKX1 = 21.687f, PKX2 = 13.728f, PKX3 = -0.4098f;
    float PHX1 = 2.1615e-4f, PHX2 = 0.0011598f;
    float PVX1 = 2.0283e-5f, PVX2 = 1.0568e-4f;
    float PPX1 = -0.3485f, PPX2 = 0.37824f, PPX3 = -0.09603f, PPX4 = 0.06518f;

    // Lateral force.
    float PCY1 = 1.338f;
    float PDY1 = 0.8785f, PDY2 = -0.06452f, PDY3 = 0.f;
    float PEY1 = -0.8057f, PEY2 = -0.6046f, PEY3 = 0.09854f, PEY4 = -6.697f, PEY5 = 0.f;
    float PKY1 = -15.324f, PKY2 = 1.715f, PKY3 = 0.3695f, PKY4 = 2.0005f, PKY5 = 0.f, PKY6 = -0.8987f, PKY7 = -0.23303f;
    float PHY1 = -0.001806f, PHY2 = 0.0035f;
    float PVY1 = -0.00661f, PVY2 = 0.03592f, PVY3 = -0.162f, PVY4 = -0.4864f;
    float PPY1 = -0.6255f, PPY2 = -0.06523f, PPY3 = -0.16666f, PPY4 = 0.2811f, PPY5 = 0.f;

    // Combined slip.
    float RBX1 = 13.046f, RBX2 = 9.718f, RBX3 = 0.f;
    float RCX1 = 0.9995f;
    float REX1 = -0.4403f, REX2 = -0.4663f;
    float RHX1 = -9.968e-5f;
    float RBY1 = 10.622f, RBY2 = 7.82f, RBY3 = 0.002037f, RBY4 = 0.f;
    float RCY1 = 1.0587f;
    float REY1 = 0.3148f, REY2 = 0.004867f;
    float RHY1 = 0.009472f, RHY2 = 0.009754f;
    float RVY1 = 0.05187f, RVY2 = 4.853e-4f, RVY3 = 0.f, RVY4 = 94.63f, RVY5 = 1.8914f, RVY6 = 23.8f;

    // Overturning moment.
    float QSX1 = -0.007764f, QSX2 = 1.1915f, QSX3 = 0.013948f, QSX4 = 4.912f, QSX5 = 1.02f, QSX6 = 22.83f,
          QSX7 = 0.7104f, QSX8 = -0.023393f, QSX9 = 0.6581f, QSX10 = 0.2824f, QSX11 = 5.349f, QSX12 = 0.f, QSX13 = 0.f,
          QSX14 = 0.f;
    float PPMX1 = 0.f;

    // Rolling resistance.
    float QSY1 = 0.00702f, QSY2 = 0.f, QSY3 = 0.001515f, QSY4 = 8.514e-5f, QSY5 = 0.f, QSY6 = 0.f, QSY7 = 0.9008f,
          QSY8 = -0.4089f;
    // The formula divides Vx by this, so both need the same unit and it must not be 0.
    float VREF = 16.67f;

    // Aligning moment.
    float QBZ1 = 12.035f, QBZ2 = -1.33f, QBZ3 = 0.f, QBZ4 = 0.176f, QBZ5 = -0.14853f, QBZ9 = 34.5f, QBZ10 = 0.f;
    float QCZ1 = 1.2923f;
    float QDZ1 = 0.09068f, QDZ2 = -0.00565f, QDZ3 = 0.3778f, QDZ4 = 0.f, QDZ6 = 0.0017015f, QDZ7 = -0.002091f,
          QDZ8 = -0.1428f, QDZ9 = 0.00915f, QDZ10 = 0.f, QDZ11 = 0.f;
    float QEZ1 = -1.7924f, QEZ2 = 0.8975f, QEZ3 = 0.f, QEZ4 = 0.2895f, QEZ5 = -0.6786f;
    float QHZ1 = 0.0014333f, QHZ2 = 0.0024087f, QHZ3 = 0.24973f, QHZ4 = -0.21205f;
    float PPZ1 = -0.4408f, PPZ2 = 0.f;
    float SSZ1 = 0.00918f, SSZ2 = 0.03869f, SSZ3 = 0.f, SSZ4 = 0.f;

    // The formula uses the load's relative distance from this value, so 5000 N counts as (5000 -
    // 4000) / 4000 = 0.25. It must not be 0.
    float mNominalLoad = 4000.f;  ///< N
    // Works like the nominal load, so it has to be in the unit of the pressure given to evaluate.
    float mNominalPressure = 2.2f;

    void init() override;
    void describe(SettingsArchive& archive) override;

private:
    struct Terms;
    struct Patch;
    struct Lateral;

    std::unique_ptr<LoadTerms> makeLoadTerms() const override;
    void evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float pressure,
                  float radius, float Vx) override;
    // Takes no slip and no Vx, so one filled Terms can serve several slips while its four inputs
    // and the coefficients stay the same.
    void fillTerms(Terms& terms, float load, float camber, float pressure, float radius) const;
    // Unlike the other helpers it is not const, so it can store results in the tire.
    void applySlips(const Terms& terms, float slipRatio, float slipAngle, float radius, float Vx);
    float longitudinalForce(const Patch& patch) const;
    Lateral lateralForce(const Patch& patch) const;
    float overturningMoment(const Patch& patch, float Fy) const;
    float rollingMoment(const Patch& patch, float Fx) const;
    float aligningMoment(const Patch& patch, float Fx, const Lateral& y) const;
};

}  // namespace Durvane
