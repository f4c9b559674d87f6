#include "game/vehicle/tires/Tire96.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/MagicFormula.h"

namespace Durvane {

/// The state of the contact patch.
struct Tire96::Patch {
    float Fz;     ///< load
    float dfz;    ///< its excess over the nominal load, as a share of that
    float kappa;  ///< slip ratio
    float alpha;  ///< minus the tangent of the slip angle
    float gamma;  ///< sine of the camber
};

void Tire96::init() {
    Tire::init();
    mCombineMode = SUM;
}

void Tire96::calculate(float load, float slipRatio, float slipAngle, float camber, float, float, float) {
    if (load <= 0.f) return clearResults();
    const float signX = takeSign(slipRatio);
    const float signY = takeSign(slipAngle);
    const Patch patch{load, (load - mNominalLoad) / mNominalLoad, slipRatio, -magic::Tan(slipAngle),
                      magic::Sin(camber)};
    mLongitudinalForce = signX * longitudinalForce(patch);
    mLateralForce = signY * lateralForce(patch);
}

[[gnu::always_inline]] inline float Tire96::longitudinalForce(const Patch& patch) const {
    const auto [Fz, dfz, kappa, alpha, gamma] = patch;
    const float slip = kappa + PHX1 + PHX2 * dfz;
    const float D = (PDX1 + PDX2 * dfz) * Fz;
    const float K = (PKX1 + PKX2 * dfz) * Fz * magic::Exp(PKX3 * dfz);
    const float E = (PEX1 + PEX2 * dfz + PEX3 * dfz * dfz) * (1.f - PEX4 * math::SignOrZero(slip));
    const float pure = magic::Force(magic::Stiffness(K, PCX1, D), PCX1, D, E, slip) + (PVX1 + PVX2 * dfz) * Fz;
    return pure * magic::Weight(RBX1 * magic::CosAtan(RBX2 * kappa), RCX1, REX1 + REX2 * dfz, alpha, RHX1);
}

[[gnu::always_inline]] inline float Tire96::lateralForce(const Patch& patch) const {
    const auto [Fz, dfz, kappa, alpha, gamma] = patch;
    const float slip = alpha + PHY1 + PHY2 * dfz + PHY3 * gamma;
    const float D = (PDY1 + PDY2 * dfz) * (1.f - PDY3 * gamma * gamma) * Fz;
    // sin(2 atan(Fz / stiffestLoad))
    const float stiffestLoad = PKY2 * mNominalLoad;
    const float loadFactor = 2.f * Fz * stiffestLoad / (Fz * Fz + stiffestLoad * stiffestLoad + Utility::kTiny);
    const float K = PKY1 * mNominalLoad * loadFactor * (1.f - PKY3 * gamma * gamma);
    const float E = (PEY1 + PEY2 * dfz) * (1.f - (PEY3 + PEY4 * gamma) * math::SignOrZero(slip));
    const float shift = (PVY1 + PVY2 * dfz + (PVY3 + PVY4 * dfz) * gamma) * Fz;
    const float pure = magic::Force(magic::Stiffness(K, PCY1, D), PCY1, D, E, slip) + shift;

    const float weightB = RBY1 * magic::CosAtan(RBY2 * (alpha - RBY3));
    const float inducedD = (RVY1 + RVY2 * dfz + RVY3 * gamma) * D * magic::CosAtan(RVY4 * alpha);
    return pure * magic::Weight(weightB, RCY1, REY1 + REY2 * dfz, kappa, RHY1) +
           magic::Force(RVY6, RVY5, inducedD, 0.f, kappa);
}

void Tire96::describe(SettingsArchive& archive) {
    Tire::describe(archive);
    // clang-format off
    const std::initializer_list<std::pair<const char*, float*>> coefficients{
        {"PCX1", &PCX1}, {"PDX1", &PDX1}, {"PDX2", &PDX2}, {"PEX1", &PEX1}, {"PEX2", &PEX2}, {"PEX3", &PEX3},
        {"PEX4", &PEX4}, {"PKX1", &PKX1}, {"PKX2", &PKX2}, {"PKX3", &PKX3}, {"PHX1", &PHX1}, {"PHX2", &PHX2},
        {"PVX1", &PVX1}, {"PVX2", &PVX2},
        {"PCY1", &PCY1}, {"PDY1", &PDY1}, {"PDY2", &PDY2}, {"PDY3", &PDY3}, {"PEY1", &PEY1}, {"PEY2", &PEY2},
        {"PEY3", &PEY3}, {"PEY4", &PEY4}, {"PKY1", &PKY1}, {"PKY2", &PKY2}, {"PKY3", &PKY3}, {"PHY1", &PHY1},
        {"PHY2", &PHY2}, {"PHY3", &PHY3}, {"PVY1", &PVY1}, {"PVY2", &PVY2}, {"PVY3", &PVY3}, {"PVY4", &PVY4},
        {"RBX1", &RBX1}, {"RBX2", &RBX2}, {"RCX1", &RCX1}, {"REX1", &REX1}, {"REX2", &REX2}, {"RHX1", &RHX1},
        {"RBY1", &RBY1}, {"RBY2", &RBY2}, {"RBY3", &RBY3}, {"RCY1", &RCY1}, {"REY1", &REY1}, {"REY2", &REY2},
        {"RHY1", &RHY1}, {"RVY1", &RVY1}, {"RVY2", &RVY2}, {"RVY3", &RVY3}, {"RVY4", &RVY4}, {"RVY5", &RVY5},
        {"RVY6", &RVY6},
    };
    // clang-format on
    for (const auto& [name, value] : coefficients) archive.field(name, *value);
    archive.field("mNominalLoad", mNominalLoad);
}

}  // namespace Durvane
