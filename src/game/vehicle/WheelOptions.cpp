/*
 * Resets an axle's wheel settings, makes sure that they have a tyre model, and passes them one by
 * one through a settings archive under their member names.
 */
#include "game/vehicle/WheelOptions.h"

#include "engine/core/Log.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/Tire.h"

namespace Durvane {

// The braces build a whole new set from the tyre model alone, so the other members take the
// defaults written in the struct, and a field added there needs no line here.
void WheelOptions::reset() {
    *this = {mTireModel};
    checkNoTireState();
}

// When the basic tyre is not found either, the model stays null, and `Wheel::fixedUpdate` then
// gives the spring force without traction.
void WheelOptions::checkNoTireState() {
    if (!mTireModel) mTireModel = Tire::find("Tires/Tire96Basic");
    if (!mTireModel) Log::Error("Failed to find a tire model, try adding manually from \"Create/Durvane\" menu!");
}

void WheelOptions::describe(SettingsArchive& archive) {
    const std::string current = mTireModel ? mTireModel->mAssetPath : "";
    std::string wanted = current;
    archive.field("mTireModel", wanted);
    // The tyre travels as its asset path and is looked up only when the archive has changed that
    // path.
    if (wanted != current) mTireModel = Tire::find(wanted);

    archive.field("mLateralFriction", mLateralFriction);
    archive.field("mLongitudinalFriction", mLongitudinalFriction);
    archive.field("mLateralScale", mLateralScale);
    archive.field("mLongitudinalScale", mLongitudinalScale);
    archive.field("mOverturnScale", mOverturnScale);
    archive.field("mRollMomentScale", mRollMomentScale);
    archive.field("mSelfAlignScale", mSelfAlignScale);
    archive.field("mRadius", mRadius);
    archive.field("mWidth", mWidth);
    archive.field("mMass", mMass);
    archive.field("mTirePressure", mTirePressure);
    archive.field("mBrakeTorque", mBrakeTorque);
    archive.field("mSuspensionUpTravel", mSuspensionUpTravel);
    archive.field("mSuspensionDownTravel", mSuspensionDownTravel);
    archive.field("mSuspensionSpring", mSuspensionSpring);
    archive.field("mCompressionDamper", mCompressionDamper);
    archive.field("mRelaxationDamper", mRelaxationDamper);
    archive.field("mSuspensionPreload", mSuspensionPreload);
    archive.field("mCastOffset", mCastOffset);
    archive.field("mSpacerOffset", mSpacerOffset);
    archive.field("mForwardOffset", mForwardOffset);
}

}  // namespace Durvane
