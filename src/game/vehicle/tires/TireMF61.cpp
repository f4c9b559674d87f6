#include "game/vehicle/tires/TireMF61.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/MagicFormula.h"

namespace Durvane {

using math::SignOrZero;
using math::Square;
using Utility::kTiny;

/// The state of the contact patch.
struct TireMF61::Patch {
    float Fz;      ///< load
    float dfz;     ///< its excess over the nominal load, as a share of that
    float dpi;     ///< the same for the pressure
    float kappa;   ///< slip ratio
    float alpha;   ///< minus the tangent of the slip angle
    float gamma;   ///< sine of the camber
    float camber;  ///< radians
    float pressure;
    float radius;
    float Vx;
    float cosSlipAngle;
};

struct TireMF61::Longitudinal {
    float force;
    float K;  ///< slip stiffness
};

struct TireMF61::Lateral {
    float force;
    float induced;  ///< the part of it that comes from the slip ratio
    float K;        ///< cornering stiffness
    float B;
    float residualShift;  ///< of the slip, for the residual moment
};

void TireMF61::init() {
    Tire::init();
    mCombineMode = SUM;
}

void TireMF61::calculate(float load, float slipRatio, float slipAngle, float camber, float pressure, float radius,
                         float Vx) {
    if (load <= 0.f) return clearResults();
    const float signX = takeSign(slipRatio);
    const float signY = takeSign(slipAngle);
    const Patch patch{.Fz = load,
                      .dfz = (load - mNominalLoad) / mNominalLoad,
                      .dpi = (pressure - mNominalPressure) / mNominalPressure,
                      .kappa = slipRatio,
                      .alpha = -magic::Tan(slipAngle),
                      .gamma = magic::Sin(camber),
                      .camber = camber,
                      .pressure = pressure,
                      .radius = radius,
                      .Vx = Vx,
                      .cosSlipAngle = magic::Cos(slipAngle)};
    const Longitudinal x = longitudinalForce(patch);
    const Lateral y = lateralForce(patch);
    mLongitudinalForce = signX * x.force;
    mLateralForce = signY * y.force;
    mCombinedTorque = {rollingMoment(patch, x.force), signY * aligningMoment(patch, x, y),
                       overturningMoment(patch, y.force)};
}

TireMF61::Longitudinal TireMF61::longitudinalForce(const Patch& p) const {
    const float dfz = p.dfz;
    const float slip = p.kappa + PHX1 + PHX2 * dfz;
    const float K = (PKX1 + PKX2 * dfz) * p.Fz * magic::Exp(PKX3 * dfz) * (1.f + PPX1 * p.dpi + PPX2 * Square(p.dpi));
    const float D =
        (PDX1 + PDX2 * dfz) * (1.f + PPX3 * p.dpi + PPX4 * Square(p.dpi)) * (1.f - PDX3 * Square(p.camber)) * p.Fz;
    const float E = (PEX1 + PEX2 * dfz + PEX3 * Square(dfz)) * (1.f - PEX4 * SignOrZero(slip));
    const float pure = magic::Force(magic::Stiffness(K, PCX1, D), PCX1, D, E, slip) + (PVX1 + PVX2 * dfz) * p.Fz;

    const float weightB = (RBX1 + RBX3 * Square(p.gamma)) * magic::CosAtan(RBX2 * p.kappa);
    return {pure * magic::Weight(weightB, RCX1, REX1 + REX2 * dfz, p.alpha, RHX1), K};
}

TireMF61::Lateral TireMF61::lateralForce(const Patch& p) const {
    const float dfz = p.dfz;
    const float gamma = p.gamma;
    const float loadShare = p.Fz / mNominalLoad / ((PKY2 + PKY5 * Square(gamma)) * (1.f + PPY2 * p.dpi));
    const float K = PKY1 * mNominalLoad * (1.f + PPY1 * p.dpi) * (1.f - PKY3 * std::abs(gamma)) *
                    magic::Sin(PKY4 * magic::Atan(loadShare));
    const float camberShift = (PVY3 + PVY4 * dfz) * p.Fz * gamma;
    const float camberStiffness = (PKY6 + PKY7 * dfz) * p.Fz * (1.f + PPY5 * p.dpi);
    const float slipShift = PHY1 + PHY2 * dfz + (camberStiffness * gamma - camberShift) / (K + kTiny);
    const float forceShift = (PVY1 + PVY2 * dfz) * p.Fz + camberShift;

    const float slip = p.alpha + slipShift;
    const float D =
        (PDY1 + PDY2 * dfz) * (1.f + PPY3 * p.dpi + PPY4 * Square(p.dpi)) * (1.f - PDY3 * Square(gamma)) * p.Fz;
    const float B = magic::Stiffness(K, PCY1, D);
    const float E = (PEY1 + PEY2 * dfz) * (1.f + PEY5 * Square(gamma) - (PEY3 + PEY4 * gamma) * SignOrZero(slip));
    const float pure = magic::Force(B, PCY1, D, E, slip) + forceShift;

    const float weightB = (RBY1 + RBY4 * Square(gamma)) * magic::CosAtan(RBY2 * (p.alpha - RBY3));
    const float weight = magic::Weight(weightB, RCY1, REY1 + REY2 * dfz, p.kappa, RHY1 + RHY2 * dfz);
    const float inducedD = D * (RVY1 + RVY2 * dfz + RVY3 * gamma) * magic::CosAtan(RVY4 * p.alpha);
    const float induced = magic::Force(RVY6, RVY5, inducedD, 0.f, p.kappa);
    return {pure * weight + induced, induced, K, B, slipShift + forceShift / (K + kTiny)};
}

float TireMF61::overturningMoment(const Patch& p, float Fy) const {
    const float load = p.Fz / mNominalLoad;
    const float side = Fy / mNominalLoad;
    const float deflection = QSX4 * magic::Cos(QSX5 * Square(magic::Atan(QSX6 * load))) *
                             magic::Sin(QSX7 * p.camber + QSX8 * magic::Atan(QSX9 * side));
    return p.Fz * p.radius *
           (QSX1 - QSX2 * p.camber * (1.f + PPMX1 * p.dpi) + QSX3 * side + deflection +
            QSX10 * magic::Atan(QSX11 * load) * p.camber);
}

float TireMF61::rollingMoment(const Patch& p, float Fx) const {
    const float load = p.Fz / mNominalLoad;
    const float speed = VREF != 0.f ? p.Vx / VREF : 0.f;
    const float resistance = QSY1 + QSY2 * Fx / mNominalLoad + QSY3 * std::abs(speed) + QSY4 * Square(Square(speed)) +
                             (QSY5 + QSY6 * load) * Square(p.camber);
    return std::pow(load, QSY7) * std::pow(p.pressure / mNominalPressure, QSY8) * p.Fz * p.radius * resistance;
}

float TireMF61::aligningMoment(const Patch& p, const Longitudinal& x, const Lateral& y) const {
    const float dfz = p.dfz;
    const float gamma = p.gamma;
    const float lean = std::abs(gamma);
    const float direction = -SignOrZero(p.Vx);
    const float ratioAsAngle = p.kappa * x.K / (y.K + kTiny);
    const auto equivalent = [&](float slip) {
        return std::sqrt(ratioAsAngle * ratioAsAngle + slip * slip) * SignOrZero(slip);
    };

    const float trailSlip = equivalent(p.alpha + QHZ1 + QHZ2 * dfz + (QHZ3 + QHZ4 * dfz) * gamma);
    const float trailB = (QBZ1 + QBZ2 * dfz + QBZ3 * Square(dfz)) * (1.f + QBZ4 * lean + QBZ5 * Square(gamma));
    const float trailD = p.Fz * (p.radius / mNominalLoad) * (QDZ1 + QDZ2 * dfz) * (1.f - PPZ1 * p.dpi) * direction *
                         (1.f + QDZ3 * lean + QDZ4 * Square(gamma));
    const float trailE = (QEZ1 + QEZ2 * dfz + QEZ3 * Square(dfz)) *
                         (1.f + (QEZ4 + QEZ5 * gamma) * (2.f / math::kPi) * magic::Atan(trailB * QCZ1 * trailSlip));
    const float trail = trailD * magic::Cos(magic::Phase(trailB, QCZ1, trailE, trailSlip)) * p.cosSlipAngle;

    const float perCamber = (QDZ8 + QDZ9 * dfz) * (1.f + PPZ2 * p.dpi) + (QDZ10 + QDZ11 * dfz) * lean;
    const float residualD = p.Fz * p.radius * (QDZ6 + QDZ7 * dfz + perCamber * gamma) * p.cosSlipAngle * direction;
    const float residualB = QBZ9 + QBZ10 * y.B * PCY1;
    const float residual = residualD * magic::CosAtan(residualB * equivalent(p.alpha + y.residualShift));

    const float arm = p.radius * (SSZ1 + SSZ2 * y.force / mNominalLoad + (SSZ3 + SSZ4 * dfz) * gamma);
    return residual - trail * (y.force - y.induced) + arm * x.force;
}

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
    archive.field("mNominalLoad", mNominalLoad);
    archive.field("mNominalPressure", mNominalPressure);
}

}  // namespace Durvane
