#pragma once

#include <memory>

namespace Durvane {

class SettingsArchive;
class Tire;

/// What both wheels of an axle are like. The wheels see a change after `Axle::applyWheelOptions`.
struct WheelOptions {
    std::shared_ptr<Tire> mTireModel;
    float mLateralFriction = 1.f;
    float mLongitudinalFriction = 1.f;
    float mLateralScale = 1.f;  ///< of the force that is applied
    float mLongitudinalScale = 1.f;
    float mOverturnScale = 0.f;  ///< of the tyre's moments
    float mRollMomentScale = 0.f;
    float mSelfAlignScale = 0.f;
    float mRadius = 0.25f;  ///< m
    float mWidth = 0.2f;    ///< m
    float mMass = 10.f;     ///< kg
    float mTirePressure = 2.f;
    float mBrakeTorque = 1000.f;         ///< Nm
    float mSuspensionUpTravel = 0.1f;    ///< m, from where the wheel was built
    float mSuspensionDownTravel = 0.1f;  ///< m
    float mSuspensionSpring = 20.f;      ///< N/mm
    float mCompressionDamper = 1000.f;   ///< N s/m
    float mRelaxationDamper = 1000.f;    ///< N s/m
    float mSuspensionPreload = 0.f;      ///< m
    float mCastOffset = 0.f;             ///< m above the hub at which the ground cast starts
    float mSpacerOffset = 0.f;           ///< m outwards
    float mForwardOffset = 0.f;          ///< m

    /// Back to the defaults, keeping the tyre model.
    void reset();
    /// Loads the basic tyre when there is none.
    void checkNoTireState();
    void describe(SettingsArchive& archive);

    Tire* getTireModel() const { return mTireModel.get(); }
    float getLateralScale() const { return mLateralScale; }
    float getLongitudinalScale() const { return mLongitudinalScale; }
    float getOverturnScale() const { return mOverturnScale; }
    float getRollMomentScale() const { return mRollMomentScale; }
    float getSelfAlignScale() const { return mSelfAlignScale; }
    float getWidth() const { return mWidth; }
    float getMass() const { return mMass; }
    float getTirePressure() const { return mTirePressure; }
    float getSuspensionSpring() const { return mSuspensionSpring; }
    float getCompressionDamper() const { return mCompressionDamper; }
    float getRelaxationDamper() const { return mRelaxationDamper; }
    float getSuspensionPreload() const { return mSuspensionPreload; }
    float getCastOffset() const { return mCastOffset; }
    float getSpacerOffset() const { return mSpacerOffset; }
    float getForwardOffset() const { return mForwardOffset; }
    float getLateralFriction() const { return mLateralFriction; }
    void setLateralFriction(float value) { mLateralFriction = value; }
    float getLongitudinalFriction() const { return mLongitudinalFriction; }
    void setLongitudinalFriction(float value) { mLongitudinalFriction = value; }
    float getRadius() const { return mRadius; }
    void setRadius(float value) { mRadius = value; }
    float getBrakeTorque() const { return mBrakeTorque; }
    void setBrakeTorque(float value) { mBrakeTorque = value; }
    float getSuspensionUpTravel() const { return mSuspensionUpTravel; }
    void setSuspensionUpTravel(float value) { mSuspensionUpTravel = value; }
    float getSuspensionDownTravel() const { return mSuspensionDownTravel; }
    void setSuspensionDownTravel(float value) { mSuspensionDownTravel = value; }
};

}  // namespace Durvane
