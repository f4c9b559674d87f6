/*
 * Declares a tyre model that gives forces from load, camber and the two slips, with public
 * coefficients that settings can replace. Changing one by hand calls for `init`, which renews the
 * peaks and retires the terms that wheels keep.
 */
#pragma once

#include "game/vehicle/tires/Tire.h"

namespace Durvane {

/// The Magic Formula in Pacejka's 1996 form, with his names for the coefficients. It gives no moments.
class Tire96 : public Tire {
public:
    // Longitudinal force.
    float PCX1 = 1.685f;
    float PDX1 = 1.21f, PDX2 = -0.037f;
    // With PEX4 at 0 the curvature is the same for driving and braking.
    float PEX1 = 0.344f, PEX2 = 0.095f, PEX3 = -0.02f, PEX4 = 0.f;
    float PKX1 = 21.51f, PKX2 = -0.163f, PKX3 = 0.245f;
    float PHX1 = 0.f, PHX2 = 0.f;
    float PVX1 = 0.f, PVX2 = 0.f;

    // Lateral force.
    float PCY1 = 1.193f;
    // PDY1 is negative because the lateral curve takes minus the tangent of the slip angle: a
    // positive angle then gives a positive force.
    float PDY1 = -0.99f, PDY2 = 0.145f, PDY3 = -11.23f;
    float PEY1 = -1.003f, PEY2 = -0.537f, PEY3 = -0.083f, PEY4 = -4.787f;
    // PKY1 shares the sign of PDY1, which keeps the lateral B positive.
    float PKY1 = -14.95f, PKY2 = 2.13f, PKY3 = -0.028f;
    float PHY1 = 0.003f, PHY2 = -0.001f, PHY3 = 0.075f;
    float PVY1 = 0.045f, PVY2 = -0.024f, PVY3 = -0.532f, PVY4 = 0.039f;

    // Combined slip.
    float RBX1 = 12.35f, RBX2 = -10.77f;
    float RCX1 = 1.092f;
    float REX1 = 0.f, REX2 = 0.f;
    float RHX1 = 0.007f;
    float RBY1 = 6.461f, RBY2 = 4.196f, RBY3 = -0.015f;
    float RCY1 = 1.081f;
    float REY1 = 0.f, REY2 = 0.f;
    float RHY1 = 0.009f;
    float RVY1 = 0.053f, RVY2 = -0.073f, RVY3 = 0.517f, RVY4 = 35.44f, RVY5 = 1.9f, RVY6 = -10.71f;

    // Must not be zero, since the load's excess is divided by it. The peaks are searched at
    // `mReferenceLoad` instead, which is a separate value.
    float mNominalLoad = 5000.f;  ///< N

    void init() override;
    void describe(SettingsArchive& archive) override;

private:
    struct Terms;
    struct Patch;

    std::unique_ptr<LoadTerms> makeLoadTerms() const override;
    void evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float pressure,
                  float radius, float Vx) override;
    void fillTerms(Terms& terms, float load, float camber) const;
    void applySlips(const Terms& terms, float slipRatio, float slipAngle);
    float longitudinalForce(const Patch& patch) const;
    float lateralForce(const Patch& patch) const;
};

}  // namespace Durvane
