/*
 * Computes the two forces separately, each from its own slip and the load, and leaves camber,
 * pressure, radius and Vx out.
 */
#include "game/vehicle/tires/TireSimple.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/MagicFormula.h"

namespace Durvane {

void TireSimple::init() {
    Tire::init();
    mCombineMode = GRIP;
}

void TireSimple::evaluate(LoadTerms*, float load, float slipRatio, float slipAngle, float, float, float, float) {
    // The load scales only D, the peak of the curve: with Lnd = 1 and a load of 4000 N the force
    // stays within 4000 N.
    mLongitudinalForce = magic::Force(Lnb, Lnc, Lnd * load, Lne, slipRatio);
    mLateralForce = magic::Force(Ltb, Ltc, Ltd * load, Lte, slipAngle);
}

void TireSimple::describe(SettingsArchive& archive) {
    Tire::describe(archive);
    archive.field("Lnb", Lnb);
    archive.field("Lnc", Lnc);
    archive.field("Lnd", Lnd);
    archive.field("Lne", Lne);
    archive.field("Ltb", Ltb);
    archive.field("Ltc", Ltc);
    archive.field("Ltd", Ltd);
    archive.field("Lte", Lte);
}

}  // namespace Durvane
