#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

namespace Durvane {

class SettingsArchive;

/// A tyre model, shared by every wheel that uses it. Read its results straight after `calculate`.
class Tire {
public:
    /// How a wheel merges the longitudinal and the lateral force.
    enum class ForceCombineMode { GRIP, SIMPLE, SUM };
    using enum ForceCombineMode;

    std::string mAssetPath;
    bool mForceSymmetry = false;  ///< the same forces to both sides, and for driving and braking
    ForceCombineMode mCombineMode = GRIP;
    float mReferenceLoad = 3000.f;  ///< N, at which the peaks are searched
    float mReferenceTirePressure = 2.f;

    float mMaxLongitudinalForce = 0.f;
    float mMaxLongitudinalForceSlip = 0.f;
    float mMaxLateralForce = 0.f;
    float mMaxLateralForceAngle = 0.f;  ///< radians

    float mLongitudinalForce = 0.f;
    float mLateralForce = 0.f;
    Vec3 mCombinedTorque = math::kZero;  ///< rolling resistance, aligning and overturning moment

    virtual ~Tire() = default;

    /// The shared model at "Tires/<name>", from data/vehicle/tires. Null when there is none.
    static std::shared_ptr<Tire> find(const std::string& assetPath);

    /// Finds the peaks. Call again after changing a coefficient.
    virtual void init();
    /// In N, radians, m and m/s.
    virtual void calculate(float load, float slipRatio, float slipAngle, float camber, float pressure, float radius,
                           float Vx);
    void calculateMaxLongitudinalForce();
    void calculateMaxLateralForce();

    void save(const std::filesystem::path& path);
    void load(const std::filesystem::path& path);
    virtual void describe(SettingsArchive& archive);

    ForceCombineMode getCombineMode() const { return mCombineMode; }
    float getMaxLongitudinalForce() const { return mMaxLongitudinalForce; }
    float getMaxLongitudinalForceSlip() const { return mMaxLongitudinalForceSlip; }
    float getMaxLateralForce() const { return mMaxLateralForce; }
    float getMaxLateralForceAngle() const { return mMaxLateralForceAngle; }
    float getLongitudinalForce() const { return mLongitudinalForce; }
    float getLateralForce() const { return mLateralForce; }
    Vec3 getCombinedTorque() const { return mCombinedTorque; }

protected:
    void clearResults();
    /// With `mForceSymmetry`, makes a slip positive and returns the sign it had; otherwise returns 1.
    float takeSign(float& slip) const {
        if (!mForceSymmetry) return 1.f;
        const float sign = math::SignOrZero(slip);
        slip = std::abs(slip);
        return sign;
    }
};

}  // namespace Durvane
