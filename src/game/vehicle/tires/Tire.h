#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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

    /// What a model works out from the load, the camber, the pressure and the radius alone. A wheel keeps its own
    /// between evaluations, since its load changes once a body step while its slips change at every sub-step. The model
    /// works them out again whenever an input differs in the least bit, or `init` or `load` has run since, so that the
    /// forces come out the same to the bit as without them.
    class LoadTerms {
    public:
        virtual ~LoadTerms() = default;

    private:
        friend class Tire;
        const Tire* mModel = nullptr;  ///< that made them; another model does not read them
        uint64_t mRevision = 0;        ///< of the model's coefficients that they were worked out with, 0 while empty
        std::array<uint32_t, 4> mInputs{};
    };

    virtual ~Tire() = default;

    /// The shared model at "Tires/<name>", from data/vehicle/tires. Null when there is none.
    static std::shared_ptr<Tire> find(const std::string& assetPath);

    /// Finds the peaks. Call again after changing a coefficient: until then the peaks, and the terms that wheels keep,
    /// are those of the coefficients before.
    virtual void init();
    /// In N, radians, m and m/s.
    void calculate(float load, float slipRatio, float slipAngle, float camber, float pressure, float radius, float Vx) {
        evaluate(nullptr, load, slipRatio, slipAngle, camber, pressure, radius, Vx);
    }
    /// The same, for a wheel that keeps `terms` from this model's `newLoadTerms` between its evaluations.
    void calculate(LoadTerms* terms, float load, float slipRatio, float slipAngle, float camber, float pressure,
                   float radius, float Vx) {
        evaluate(terms, load, slipRatio, slipAngle, camber, pressure, radius, Vx);
    }
    /// Empty terms for one wheel to keep; none for a model that has no work to keep.
    std::unique_ptr<LoadTerms> newLoadTerms() const;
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
    /// What the model keeps of its work for one wheel: `Terms` as its `LoadTerms`.
    template <class Terms>
    struct Kept : LoadTerms {
        Terms terms;
    };

    /// A model with work to keep returns a `Kept` of its terms.
    virtual std::unique_ptr<LoadTerms> makeLoadTerms() const { return nullptr; }
    virtual void evaluate(LoadTerms* kept, float load, float slipRatio, float slipAngle, float camber, float pressure,
                          float radius, float Vx);
    /// The terms in `kept` for these inputs, worked out again by `fill` (into a `Terms&`) unless they already were for
    /// exactly these inputs and coefficients. Null without terms that this model made.
    template <class Terms, class Fill>
    [[gnu::always_inline]] const Terms* keptTerms(LoadTerms* kept, std::array<float, 4> inputs, Fill fill) const {
        if (!kept || kept->mModel != this) return nullptr;
        const auto bits = std::bit_cast<std::array<uint32_t, 4>>(inputs);
        Terms& terms = static_cast<Kept<Terms>&>(*kept).terms;
        if (kept->mRevision != mRevision || kept->mInputs != bits) {
            fill(terms);
            kept->mRevision = mRevision;
            kept->mInputs = bits;
        }
        return &terms;
    }

    void clearResults();
    /// With `mForceSymmetry`, makes a slip positive and returns the sign it had; otherwise returns 1.
    float takeSign(float& slip) const {
        if (!mForceSymmetry) return 1.f;
        const float sign = math::SignOrZero(slip);
        slip = std::abs(slip);
        return sign;
    }

private:
    uint64_t mRevision = 1;  ///< of the coefficients, counted by `init`
};

/// The terms that one wheel keeps for its tyre model. A copied wheel starts without.
class TireTerms {
public:
    TireTerms() = default;
    TireTerms(const TireTerms&) {}
    TireTerms(TireTerms&&) = default;
    TireTerms& operator=(const TireTerms&) { return *this = TireTerms(); }
    TireTerms& operator=(TireTerms&&) = default;

    /// The terms for `model`, made anew when the wheel has changed its tyre.
    Tire::LoadTerms* of(const std::shared_ptr<Tire>& model) {
        if (mModel != model) {
            mTerms = model ? model->newLoadTerms() : nullptr;
            mModel = model;
        }
        return mTerms.get();
    }

private:
    std::shared_ptr<const Tire> mModel;  ///< held, so that no other model can come to live at its address
    std::unique_ptr<Tire::LoadTerms> mTerms;
};

}  // namespace Durvane
