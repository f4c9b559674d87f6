/*
 * Works out the longitudinal and lateral force and the rolling, aligning and overturning moments
 * of a tyre from load, camber, pressure, radius, speed and the two slips. `fillTerms` prepares
 * what stays fixed while the slips change, and a wheel can keep that between evaluations.
 * `applySlips` then builds a patch, computes both forces and feeds them to the moments, which
 * depend on them. Results are written to the shared model's fields, so they hold only until its
 * next evaluation.
 */
#include "game/vehicle/tires/TireMF61.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/MagicFormula.h"

namespace Durvane {

using math::SignOrZero;
using math::Square;
using Utility::kTiny;

/// What the forces and moments take from the load, the camber, the pressure and the radius alone, each part as the
/// formulas below combine it.
struct TireMF61::Terms {
    // Longitudinal force.
    float loadShiftX;  ///< of the slip, after PHX1
    // Kept beside BX because the aligning moment needs the ratio of KX to KY.
    float KX;          ///< slip stiffness
    float DX;
    float BX;
    float EX;  ///< before the sign of the slip
    float verticalShiftX;
    float weightBX;  ///< before the slip ratio's share
    float weightEX;

    // Lateral force.
    float KY;  ///< cornering stiffness
    float slipShiftY;
    float verticalShiftY;
    float DY;
    float BY;
    float EY;        ///< before the share that the camber and the sign of the slip give
    float EYCamber;  ///< 1 + PEY5 gamma^2
    float EYSlip;    ///< what goes with the sign of the slip
    float weightBY;  ///< before the slip angle's share
    float weightEY;
    float weightShiftY;
    float inducedD;       ///< before the slip angle's share
    // KY (alpha + residualShift) approximates the pure side force near zero slip, so that force
    // crosses zero at about alpha = -residualShift.
    float residualShift;  ///< of the slip, for the residual moment

    // Overturning moment.
    float overturnArm;       ///< Fz R0
    float overturnBase;      ///< its share at no side force
    float deflectionSize;    ///< before the sine of camber and side force
    float deflectionCamber;  ///< QSX7 times the camber angle, inside that sine
    float overturnCamber;    ///< the last share, with the load's arc tangent

    // Rolling resistance.
    float rollingScale;   ///< what multiplies the resistance
    float rollingCamber;  ///< the last share of the resistance

    // Aligning moment.
    float trailLoadShift;    ///< of the trail's slip, after QHZ1
    float trailCamberShift;  ///< of the trail's slip, last
    float trailB;
    float trailBC;        ///< trailB QCZ1
    float trailDLoad;     ///< before the direction of travel
    float trailDCamber;   ///< after it
    float trailE;         ///< before the slip's share
    float trailESlip;     ///< (QEZ4 + QEZ5 gamma) 2 / pi
    float residualDLoad;  ///< before the slip angle's cosine and the direction of travel
    float residualB;
    float armCamber;  ///< the last share of the arm of the longitudinal force
};

/// The state of the contact patch.
struct TireMF61::Patch {
    // Belongs to `evaluate` or to the wheel's kept terms, so the patch is valid only during one
    // evaluation.
    const Terms& terms;
    float kappa;  ///< slip ratio
    float alpha;  ///< minus the tangent of the slip angle
    float radius;
    float Vx;
    float cosSlipAngle;
};

// Carries the induced part separately, since the aligning moment applies its trail to the side
// force without it, while the other uses take the whole force.
struct TireMF61::Lateral {
    float force;
    float induced;  ///< the part of it that comes from the slip ratio
};

// The base searches the peaks through this model's `evaluate`. SUM then replaces a mode read from
// the settings, as `LoadAsset` calls `init` after reading them; the forces already include their
// combined slip weights.
void TireMF61::init() {
    Tire::init();
    mCombineMode = SUM;
}

std::unique_ptr<Tire::LoadTerms> TireMF61::makeLoadTerms() const {
    return std::make_unique<Kept<Terms>>();
}

void TireMF61::evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float pressure,
                        float radius, float Vx) {
    // Stops a zero or negative load before `fillTerms`, which raises the load to a power, and
    // clears the moments along with the forces.
    if (load <= 0.f) return clearResults();
    const auto fill = [&](Terms& terms)
                          __attribute__((always_inline)) { fillTerms(terms, load, camber, pressure, radius); };
    // All four inputs of `fillTerms` must be in this key. One left out could change while the
    // wheel went on with old terms.
    if (const Terms* terms = keptTerms<Terms>(kept, {load, camber, pressure, radius}, fill))
        return applySlips(*terms, slipRatio, slipAngle, radius, Vx);
    // Holds no values until `fill` has run; this path serves the peak searches and callers without
    // kept terms.
    Terms terms;
    fill(terms);
    applySlips(terms, slipRatio, slipAngle, radius, Vx);
}

[[gnu::always_inline]] inline void TireMF61::fillTerms(Terms& t, float Fz, float camber, float pressure,
                                                       float radius) const {
    const float dfz = (Fz - mNominalLoad) / mNominalLoad;  // the load's excess over the nominal, as a share of that
    // With a nominal pressure of 2 and a pressure of 2.2 this is 0.1. Neither nominal value may be
    // zero.
    const float dpi = (pressure - mNominalPressure) / mNominalPressure;  // the same for the pressure
    const float gamma = magic::Sin(camber);
    // Terms that use `lean` are the same whichever side the wheel leans to, while those that use
    // `gamma` change sign with it.
    const float lean = std::abs(gamma);
    const float load = Fz / mNominalLoad;

    t.loadShiftX = PHX2 * dfz;
    t.KX = (PKX1 + PKX2 * dfz) * Fz * magic::Exp(PKX3 * dfz) * (1.f + PPX1 * dpi + PPX2 * Square(dpi));
    // Takes the camber angle itself, where DY below takes its sine.
    t.DX = (PDX1 + PDX2 * dfz) * (1.f + PPX3 * dpi + PPX4 * Square(dpi)) * (1.f - PDX3 * Square(camber)) * Fz;
    t.BX = magic::Stiffness(t.KX, PCX1, t.DX);
    t.EX = PEX1 + PEX2 * dfz + PEX3 * Square(dfz);
    t.verticalShiftX = (PVX1 + PVX2 * dfz) * Fz;
    t.weightBX = RBX1 + RBX3 * Square(gamma);
    t.weightEX = REX1 + REX2 * dfz;

    // The load relative to the one that shapes the cornering stiffness, which camber and pressure
    // move. With PKY4 = 2 the sine below reaches its peak at a share of 1, since 2 atan(1) = pi /
    // 2.
    const float loadShare = Fz / mNominalLoad / ((PKY2 + PKY5 * Square(gamma)) * (1.f + PPY2 * dpi));
    t.KY = PKY1 * mNominalLoad * (1.f + PPY1 * dpi) * (1.f - PKY3 * lean) * magic::Sin(PKY4 * magic::Atan(loadShare));
    const float camberShift = (PVY3 + PVY4 * dfz) * Fz * gamma;
    const float camberStiffness = (PKY6 + PKY7 * dfz) * Fz * (1.f + PPY5 * dpi);
    // Camber acts twice: here as a shift of the slip and below as a shift of the force. Taking
    // `camberShift` off here cancels the second near zero slip, so what camber adds there is about
    // `camberStiffness * gamma`. `kTiny` keeps the division defined when KY is 0.
    t.slipShiftY = PHY1 + PHY2 * dfz + (camberStiffness * gamma - camberShift) / (t.KY + kTiny);
    t.verticalShiftY = (PVY1 + PVY2 * dfz) * Fz + camberShift;
    t.DY = (PDY1 + PDY2 * dfz) * (1.f + PPY3 * dpi + PPY4 * Square(dpi)) * (1.f - PDY3 * Square(gamma)) * Fz;
    // Reads KY and DY, so both must already be set.
    t.BY = magic::Stiffness(t.KY, PCY1, t.DY);
    t.EY = PEY1 + PEY2 * dfz;
    t.EYCamber = 1.f + PEY5 * Square(gamma);
    t.EYSlip = PEY3 + PEY4 * gamma;
    t.weightBY = RBY1 + RBY4 * Square(gamma);
    t.weightEY = REY1 + REY2 * dfz;
    t.weightShiftY = RHY1 + RHY2 * dfz;
    t.inducedD = t.DY * (RVY1 + RVY2 * dfz + RVY3 * gamma);
    // Uses both lateral shifts and KY from above. The force shift becomes a slip when divided by
    // the stiffness.
    t.residualShift = t.slipShiftY + t.verticalShiftY / (t.KY + kTiny);

    t.overturnArm = Fz * radius;
    t.overturnBase = QSX1 - QSX2 * camber * (1.f + PPMX1 * dpi);
    t.deflectionSize = QSX4 * magic::Cos(QSX5 * Square(magic::Atan(QSX6 * load)));
    t.deflectionCamber = QSX7 * camber;
    t.overturnCamber = QSX10 * magic::Atan(QSX11 * load) * camber;

    // The load is positive here, so its power is defined for any exponent. A zero radius, as in
    // the peak searches, makes the scale zero for ordinary pressures.
    t.rollingScale = std::pow(load, QSY7) * std::pow(pressure / mNominalPressure, QSY8) * Fz * radius;
    t.rollingCamber = (QSY5 + QSY6 * load) * Square(camber);

    t.trailLoadShift = QHZ2 * dfz;
    t.trailCamberShift = (QHZ3 + QHZ4 * dfz) * gamma;
    t.trailB = (QBZ1 + QBZ2 * dfz + QBZ3 * Square(dfz)) * (1.f + QBZ4 * lean + QBZ5 * Square(gamma));
    t.trailBC = t.trailB * QCZ1;
    // Fz / mNominalLoad has no unit, so the trail comes out in metres, like the radius.
    t.trailDLoad = Fz * (radius / mNominalLoad) * (QDZ1 + QDZ2 * dfz) * (1.f - PPZ1 * dpi);
    t.trailDCamber = 1.f + QDZ3 * lean + QDZ4 * Square(gamma);
    t.trailE = QEZ1 + QEZ2 * dfz + QEZ3 * Square(dfz);
    // The arc tangent that this multiplies later lies within +-pi / 2, so 2 / pi brings it to
    // within +-1. The slip can then change `trailE` by at most this bracket as a share.
    t.trailESlip = (QEZ4 + QEZ5 * gamma) * (2.f / math::kPi);
    const float perCamber = (QDZ8 + QDZ9 * dfz) * (1.f + PPZ2 * dpi) + (QDZ10 + QDZ11 * dfz) * lean;
    t.residualDLoad = Fz * radius * (QDZ6 + QDZ7 * dfz + perCamber * gamma);
    // Depends on BY, so it must follow the lateral terms.
    t.residualB = QBZ9 + QBZ10 * t.BY * PCY1;
    t.armCamber = (SSZ3 + SSZ4 * dfz) * gamma;
}

[[gnu::always_inline]] inline void TireMF61::applySlips(const Terms& terms, float slipRatio, float slipAngle,
                                                        float radius, float Vx) {
    // Changes the slips in place when `mForceSymmetry` is set, so the patch must be built
    // afterwards. Without symmetry both signs are 1 and the slips stay as given.
    const float signX = takeSign(slipRatio);
    const float signY = takeSign(slipAngle);
    // Designated initialisers must follow the order in which `Patch` declares its fields.
    const Patch patch{.terms = terms,
                      .kappa = slipRatio,
                      .alpha = -magic::Tan(slipAngle),
                      .radius = radius,
                      .Vx = Vx,
                      .cosSlipAngle = magic::Cos(slipAngle)};
    // Both forces come first because the moments take them as inputs.
    const float Fx = longitudinalForce(patch);
    const Lateral y = lateralForce(patch);
    mLongitudinalForce = signX * Fx;
    mLateralForce = signY * y.force;
    // The order is rolling, aligning, overturning, as readers of `mCombinedTorque` expect.
    mCombinedTorque = {rollingMoment(patch, Fx), signY * aligningMoment(patch, Fx, y),
                       overturningMoment(patch, y.force)};
}

float TireMF61::longitudinalForce(const Patch& p) const {
    const Terms& t = p.terms;
    const float slip = p.kappa + PHX1 + t.loadShiftX;
    const float E = t.EX * (1.f - PEX4 * SignOrZero(slip));
    const float pure = magic::Force(t.BX, PCX1, t.DX, E, slip) + t.verticalShiftX;
    // A larger slip ratio lowers this B, so side slip then takes away less of the longitudinal
    // force.
    const float weightB = t.weightBX * magic::CosAtan(RBX2 * p.kappa);
    return pure * magic::Weight(weightB, RCX1, t.weightEX, p.alpha, RHX1);
}

TireMF61::Lateral TireMF61::lateralForce(const Patch& p) const {
    const Terms& t = p.terms;
    // `slipShiftY` already holds PHY1, unlike `loadShiftX`, so it is not added again.
    const float slip = p.alpha + t.slipShiftY;
    const float E = t.EY * (t.EYCamber - t.EYSlip * SignOrZero(slip));
    const float pure = magic::Force(t.BY, PCY1, t.DY, E, slip) + t.verticalShiftY;

    const float weightB = t.weightBY * magic::CosAtan(RBY2 * (p.alpha - RBY3));
    const float weight = magic::Weight(weightB, RCY1, t.weightEY, p.kappa, t.weightShiftY);
    const float inducedD = t.inducedD * magic::CosAtan(RVY4 * p.alpha);
    const float induced = magic::Force(RVY6, RVY5, inducedD, 0.f, p.kappa);
    // The weight acts on the pure force alone. At kappa = 0 it is 1 and the induced part is 0,
    // which leaves the pure force.
    return {pure * weight + induced, induced};
}

float TireMF61::overturningMoment(const Patch& p, float Fy) const {
    const Terms& t = p.terms;
    // As a share of the nominal load the side force has no unit, so every share in the sum below
    // is a plain number and `overturnArm` turns the total into a moment.
    const float side = Fy / mNominalLoad;
    const float deflection = t.deflectionSize * magic::Sin(t.deflectionCamber + QSX8 * magic::Atan(QSX9 * side));
    return t.overturnArm * (t.overturnBase + QSX3 * side + deflection + t.overturnCamber);
}

float TireMF61::rollingMoment(const Patch& p, float Fx) const {
    // A VREF of 0 switches the speed shares off instead of dividing by it. With VREF = 10 and Vx =
    // 20 the speed is 2, which adds 2 QSY3 + 16 QSY4; driving backwards adds the same.
    const float speed = VREF != 0.f ? p.Vx / VREF : 0.f;
    const float resistance =
        QSY1 + QSY2 * Fx / mNominalLoad + QSY3 * std::abs(speed) + QSY4 * Square(Square(speed)) + p.terms.rollingCamber;
    return p.terms.rollingScale * resistance;
}

float TireMF61::aligningMoment(const Patch& p, float Fx, const Lateral& y) const {
    const Terms& t = p.terms;
    // At a standstill this is 0, so trail and residual moment vanish and only `arm * Fx` is left.
    const float direction = -SignOrZero(p.Vx);
    // Converts the slip ratio to a comparable side slip through the ratio of the stiffnesses. With
    // kappa = 0.05, KX = 60000 and KY = -40000 it is -0.075; its sign is lost when squared.
    const float ratioAsAngle = p.kappa * t.KX / (t.KY + kTiny);
    const auto equivalent = [&](float slip) {
        // Joins both slips by their root sum of squares and takes the sign of the side slip. With
        // -0.075 from above and a slip of 0.1 the result is 0.125. A side slip of exactly 0 gives
        // 0, whatever the slip ratio.
        return std::sqrt(ratioAsAngle * ratioAsAngle + slip * slip) * SignOrZero(slip);
    };

    const float trailSlip = equivalent(p.alpha + QHZ1 + t.trailLoadShift + t.trailCamberShift);
    const float trailD = t.trailDLoad * direction * t.trailDCamber;
    const float trailE = t.trailE * (1.f + t.trailESlip * magic::Atan(t.trailBC * trailSlip));
    // A cosine rather than a sine, so the size of the trail is greatest at zero `trailSlip` and
    // falls off to both sides for ordinary coefficients.
    const float trail = trailD * magic::Cos(magic::Phase(t.trailB, QCZ1, trailE, trailSlip)) * p.cosSlipAngle;

    const float residualD = t.residualDLoad * p.cosSlipAngle * direction;
    const float residual = residualD * magic::CosAtan(t.residualB * equivalent(p.alpha + t.residualShift));

    // The sideways offset at which the longitudinal force acts. It grows with side force and
    // camber and scales with the radius, so it is zero in the peak searches.
    const float arm = p.radius * (SSZ1 + SSZ2 * y.force / mNominalLoad + t.armCamber);
    // Only the side force without its induced part works through the trail; the whole side force
    // still enters `arm`.
    return residual - trail * (y.force - y.induced) + arm * Fx;
}

// Links each settings name to its field, for reading and writing alike. An entry must pair a name
// with the field of the same name, since nothing else checks the match.
void TireMF61::describe(SettingsArchive& archive) {
    Tire::describe(archive);
    // clang-format off
    const std::initializer_list<std::pair<const char*, float*>> coefficients{
        {"PCX1", &PCX1}, {"PDX1", &PDX1}, {"PDX2", &PDX2}, {"PDX3", &PDX3}, {"PEX1", &PEX1}, {"PEX2", &PEX2},
        {"PEX3", &PEX3}, {"PEX4", &PEX4}, {"PKX1", &PKX1}, {"PKX2", &PKX2}, {"PKX3", &PKX3}, {"PHX1", &PHX1},
        {"PHX2", &PHX2}, {"PVX1", &PVX1}, {"PVX2", &PVX2}, {"PPX1", &PPX1}, {"PPX2", &PPX2}, {"PPX3", &PPX3},
        {"PPX4", &PPX4},
        {"PCY1", &PCY1}, {"PDY1", &PDY1}, {"PDY2", &PDY2}, {"PDY3", &PDY3}, {"PEY1", &PEY1}, {"PEY2", &PEY2},
        {"PEY3", &PEY3}, {"PEY4", &PEY4}, {"PEY5", &PEY5}, {"PKY1", &PKY1}, {"PKY2", &PKY2}, {"PKY3", &PKY3},
        {"PKY4", &PKY4}, {"PKY5", &PKY5}, {"PKY6", &PKY6}, {"PKY7", &PKY7}, {"PHY1", &PHY1}, {"PHY2", &PHY2},
        {"PVY1", &PVY1}, {"PVY2", &PVY2}, {"PVY3", &PVY3}, {"PVY4", &PVY4}, {"PPY1", &PPY1}, {"PPY2", &PPY2},
        {"PPY3", &PPY3}, {"PPY4", &PPY4}, {"PPY5", &PPY5},
        {"RBX1", &RBX1}, {"RBX2", &RBX2}, {"RBX3", &RBX3}, {"RCX1", &RCX1}, {"REX1", &REX1}, {"REX2", &REX2},
        {"RHX1", &RHX1}, {"RBY1", &RBY1}, {"RBY2", &RBY2}, {"RBY3", &RBY3}, {"RBY4", &RBY4}, {"RCY1", &RCY1},
        {"REY1", &REY1}, {"REY2", &REY2}, {"RHY1", &RHY1}, {"RHY2", &RHY2}, {"RVY1", &RVY1}, {"RVY2", &RVY2},
        {"RVY3", &RVY3}, {"RVY4", &RVY4}, {"RVY5", &RVY5}, {"RVY6", &RVY6},
        {"QSX1", &QSX1}, {"QSX2", &QSX2}, {"QSX3", &QSX3}, {"QSX4", &QSX4}, {"QSX5", &QSX5}, {"QSX6", &QSX6},
        {"QSX7", &QSX7}, {"QSX8", &QSX8}, {"QSX9", &QSX9}, {"QSX10", &QSX10}, {"QSX11", &QSX11}, {"QSX12", &QSX12},
        {"QSX13", &QSX13}, {"QSX14", &QSX14}, {"PPMX1", &PPMX1},
        {"QSY1", &QSY1}, {"QSY2", &QSY2}, {"QSY3", &QSY3}, {"QSY4", &QSY4}, {"QSY5", &QSY5}, {"QSY6", &QSY6},
        {"QSY7", &QSY7}, {"QSY8", &QSY8}, {"VREF", &VREF},
        {"QBZ1", &QBZ1}, {"QBZ2", &QBZ2}, {"QBZ3", &QBZ3}, {"QBZ4", &QBZ4}, {"QBZ5", &QBZ5}, {"QBZ9", &QBZ9},
        {"QBZ10", &QBZ10}, {"QCZ1", &QCZ1}, {"QDZ1", &QDZ1}, {"QDZ2", &QDZ2}, {"QDZ3", &QDZ3}, {"QDZ4", &QDZ4},
        {"QDZ6", &QDZ6}, {"QDZ7", &QDZ7}, {"QDZ8", &QDZ8}, {"QDZ9", &QDZ9}, {"QDZ10", &QDZ10}, {"QDZ11", &QDZ11},
        {"QEZ1", &QEZ1}, {"QEZ2", &QEZ2}, {"QEZ3", &QEZ3}, {"QEZ4", &QEZ4}, {"QEZ5", &QEZ5}, {"QHZ1", &QHZ1},
        {"QHZ2", &QHZ2}, {"QHZ3", &QHZ3}, {"QHZ4", &QHZ4}, {"PPZ1", &PPZ1}, {"PPZ2", &PPZ2}, {"SSZ1", &SSZ1},
        {"SSZ2", &SSZ2}, {"SSZ3", &SSZ3}, {"SSZ4", &SSZ4},
    };
    // clang-format on
    for (const auto& [name, value] : coefficients) archive.field(name, *value);
    // Stored outside the table under their full names. Nearly every term is scaled by these two,
    // so they belong with the coefficients they were given for.
    archive.field("mNominalLoad", mNominalLoad);
    archive.field("mNominalPressure", mNominalPressure);
}

}  // namespace Durvane
