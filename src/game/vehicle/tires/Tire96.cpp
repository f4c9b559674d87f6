/*
 * Turns load, camber and slips into a longitudinal and a lateral force in two stages. `fillTerms`
 * works out what depends on load and camber alone, and `applySlips` then puts the slips through
 * the two force curves. A wheel that keeps its terms repeats only the second stage while load and
 * camber stay the same; without kept terms both stages run on a local copy. The forces go into the
 * shared model's fields, where the next evaluation overwrites them.
 */
#include "game/vehicle/tires/Tire96.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/MagicFormula.h"

namespace Durvane {

/// What the forces take from the load and the camber alone, each part as the formulas below combine it.
struct Tire96::Terms {
    // Longitudinal force.
    float loadShiftX;  ///< of the slip, after PHX1
    float DX;
    // Chosen so that BX PCX1 DX is the slope of the curve at zero slip.
    float BX;
    float EX;  ///< before the sign of the slip
    float verticalShiftX;
    float weightEX;
    // Lateral force.
    float loadShiftY;  ///< of the slip, after PHY1
    float camberShiftY;
    float DY;
    float BY;
    float EY;      ///< before the sign of the slip
    float EYSlip;  ///< its share that goes with the sign of the slip
    float verticalShiftY;
    float weightEY;
    float inducedD;  ///< before the slip angle's share
};

/// The state of the contact patch.
struct Tire96::Patch {
    // Refers to terms owned by the caller, so a patch must not outlive the evaluation.
    const Terms& terms;
    float kappa;  ///< slip ratio
    float alpha;  ///< minus the tangent of the slip angle
};

// `LoadAsset` calls this after reading the settings, so SUM replaces a combine mode given in the
// file. Both forces already carry their combined slip weights from `applySlips`.
void Tire96::init() {
    Tire::init();
    mCombineMode = SUM;
}

std::unique_ptr<Tire::LoadTerms> Tire96::makeLoadTerms() const {
    return std::make_unique<Kept<Terms>>();
}

void Tire96::evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float, float,
                      float) {
    // A wheel without load gives no force, and its kept terms stay as they were.
    if (load <= 0.f) return clearResults();
    const auto fill = [&](Terms& terms) __attribute__((always_inline)) { fillTerms(terms, load, camber); };
    // The zeros stand for pressure and radius, which this model does not use, so a change in
    // either does not cause a refill.
    if (const Terms* terms = keptTerms<Terms>(kept, {load, camber, 0.f, 0.f}, fill))
        return applySlips(*terms, slipRatio, slipAngle);
    Terms terms;
    fill(terms);
    applySlips(terms, slipRatio, slipAngle);
}

[[gnu::always_inline]] inline void Tire96::fillTerms(Terms& terms, float Fz, float camber) const {
    // At 3000 N with the default nominal 5000 N this is -0.4. DX is then (1.21 + 0.0148) 3000 =
    // 3674 N, KX about 58700 and BX about 9.5.
    const float dfz = (Fz - mNominalLoad) / mNominalLoad;  // the load's excess over the nominal, as a share of that
    const float gamma = magic::Sin(camber);

    terms.loadShiftX = PHX2 * dfz;
    terms.DX = (PDX1 + PDX2 * dfz) * Fz;
    const float KX = (PKX1 + PKX2 * dfz) * Fz * magic::Exp(PKX3 * dfz);
    terms.BX = magic::Stiffness(KX, PCX1, terms.DX);
    terms.EX = PEX1 + PEX2 * dfz + PEX3 * dfz * dfz;
    terms.verticalShiftX = (PVX1 + PVX2 * dfz) * Fz;
    terms.weightEX = REX1 + REX2 * dfz;

    terms.loadShiftY = PHY2 * dfz;
    terms.camberShiftY = PHY3 * gamma;
    terms.DY = (PDY1 + PDY2 * dfz) * (1.f - PDY3 * gamma * gamma) * Fz;
    // sin(2 atan(Fz / stiffestLoad))
    const float stiffestLoad = PKY2 * mNominalLoad;
    // The closed form saves an arc tangent and a sine. It peaks at 1 where Fz equals
    // `stiffestLoad`: with the defaults that is 10650 N, and 3000 N gives about 0.52.
    const float loadFactor = 2.f * Fz * stiffestLoad / (Fz * Fz + stiffestLoad * stiffestLoad + Utility::kTiny);
    const float KY = PKY1 * mNominalLoad * loadFactor * (1.f - PKY3 * gamma * gamma);
    // Needs KY and DY first. With the default coefficients and no camber both are negative, so BY
    // comes out positive.
    terms.BY = magic::Stiffness(KY, PCY1, terms.DY);
    terms.EY = PEY1 + PEY2 * dfz;
    terms.EYSlip = PEY3 + PEY4 * gamma;
    terms.verticalShiftY = (PVY1 + PVY2 * dfz + (PVY3 + PVY4 * dfz) * gamma) * Fz;
    terms.weightEY = REY1 + REY2 * dfz;
    // Scales with DY, so it has to follow it.
    terms.inducedD = (RVY1 + RVY2 * dfz + RVY3 * gamma) * terms.DY;
}

[[gnu::always_inline]] inline void Tire96::applySlips(const Terms& terms, float slipRatio, float slipAngle) {
    // With `mForceSymmetry` these two calls make the slips positive in place, so they must come
    // before the patch is built from them. The signs return on the finished forces.
    const float signX = takeSign(slipRatio);
    const float signY = takeSign(slipAngle);
    const Patch patch{terms, slipRatio, -magic::Tan(slipAngle)};
    mLongitudinalForce = signX * longitudinalForce(patch);
    mLateralForce = signY * lateralForce(patch);
}

[[gnu::always_inline]] inline float Tire96::longitudinalForce(const Patch& patch) const {
    const auto& [terms, kappa, alpha] = patch;
    const float slip = kappa + PHX1 + terms.loadShiftX;
    const float E = terms.EX * (1.f - PEX4 * math::SignOrZero(slip));
    const float pure = magic::Force(terms.BX, PCX1, terms.DX, E, slip) + terms.verticalShiftX;
    // The weight is 1 at alpha = 0, as numerator and denominator are then equal. Its B shrinks as
    // the slip ratio grows: at kappa = 0.1 the defaults take it from 12.35 to about 8.4.
    return pure * magic::Weight(RBX1 * magic::CosAtan(RBX2 * kappa), RCX1, terms.weightEX, alpha, RHX1);
}

[[gnu::always_inline]] inline float Tire96::lateralForce(const Patch& patch) const {
    const auto& [terms, kappa, alpha] = patch;
    const float slip = alpha + PHY1 + terms.loadShiftY + terms.camberShiftY;
    const float E = terms.EY * (1.f - terms.EYSlip * math::SignOrZero(slip));
    const float pure = magic::Force(terms.BY, PCY1, terms.DY, E, slip) + terms.verticalShiftY;

    const float weightB = RBY1 * magic::CosAtan(RBY2 * (alpha - RBY3));
    const float inducedD = terms.inducedD * magic::CosAtan(RVY4 * alpha);
    // The induced force is added after the weighting, so the weight does not reduce it. It is zero
    // at kappa = 0.
    return pure * magic::Weight(weightB, RCY1, terms.weightEY, kappa, RHY1) +
           magic::Force(RVY6, RVY5, inducedD, 0.f, kappa);
}

// The names are the keys of the settings, and the pointers let one loop read or write the fields.
// A new coefficient needs an entry here to be stored.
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
