/*
 * Finds tyre models by asset path, builds each one from its JSON settings and keeps it in `loaded`
 * for later calls. Loading reads the settings before it runs `init`, because the peak searches
 * there call the model's own `evaluate` and so need its coefficients. Results and peaks are fields
 * of the shared model, while `mRevision` tells the terms that wheels keep when they are out of
 * date.
 */
#include "game/vehicle/tires/Tire.h"

#include <algorithm>
#include <map>

#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/tires/Tire96.h"
#include "game/vehicle/tires/TireMF61.h"
#include "game/vehicle/tires/TireSimple.h"

namespace Durvane {
namespace {

constexpr float kSearchStep = 0.01f;

RunLocal<std::map<std::string, std::shared_ptr<Tire>>> loaded;

std::shared_ptr<Tire> MakeModel(const JsonNode& name) {
    enum class Model { Tire96, TireMF61, TireSimple };
    switch (name.Enum<Model>({"Tire96", "TireMF61", "TireSimple"})) {
        case Model::Tire96: return std::make_shared<Tire96>();
        case Model::TireMF61: return std::make_shared<TireMF61>();
        default: return std::make_shared<TireSimple>();
    }
}

std::shared_ptr<Tire> LoadAsset(const std::string& assetPath) {
    // The path is only compared, so a settings file cannot name a file outside the folder.
    for (const std::string& file : platform::ListData("vehicle/tires")) {
        // Folder and extension are dropped before comparing, so a file `Sport.json` answers to
        // "Tires/Sport".
        if (assetPath != "Tires/" + std::filesystem::path(file).stem().string()) continue;
        const JsonNode json = platform::LoadData(file);
        std::shared_ptr<Tire> tire = MakeModel(json["model"]);
        SettingsArchive::read(json["settings"], [&](SettingsArchive& archive) { tire->describe(archive); });
        tire->mAssetPath = assetPath;
        tire->init();
        return tire;
    }
    return nullptr;
}

/// The largest force for slips from 0 to `range`, and the first slip that gives it.
template <class ForceAt>
std::pair<float, float> FindPeak(float range, ForceAt forceAt) {
    // Starts below every finite force, so a curve that is negative throughout still gets a peak.
    // The strict comparison below keeps the first of equal forces.
    std::pair peak{std::numeric_limits<float>::lowest(), 0.f};
    for (float share = 0.f; share <= 1.f; share += kSearchStep) {
        const float force = forceAt(share * range);
        if (force > peak.first) peak = {force, share * range};
    }
    return peak;
}

}  // namespace

std::shared_ptr<Tire> Tire::find(const std::string& assetPath) {
    // A reference to the map's own slot, so the assignment below also stores the model. A failed
    // search leaves null there, and the next call looks again.
    std::shared_ptr<Tire>& tire = (*loaded)[assetPath];
    if (!tire) tire = LoadAsset(assetPath);
    return tire;
}

void Tire::init() {
    // Terms kept from before stop matching and are filled again at their next use.
    ++mRevision;
    calculateMaxLongitudinalForce();
    calculateMaxLateralForce();
    // The searches leave their last sample in the result fields.
    clearResults();
}

std::unique_ptr<Tire::LoadTerms> Tire::newLoadTerms() const {
    std::unique_ptr<LoadTerms> terms = makeLoadTerms();
    // `keptTerms` turns away terms that do not carry this mark.
    if (terms) terms->mModel = this;
    return terms;
}

void Tire::evaluate(LoadTerms*, float, float, float, float, float, float, float) {
    clearResults();
}

void Tire::calculateMaxLongitudinalForce() {
    std::tie(mMaxLongitudinalForce, mMaxLongitudinalForceSlip) = FindPeak(1.f, [this](float ratio) {
        // Passes no kept terms, so a search touches none that belong to a wheel. In `TireMF61` the
        // zero radius and speed enter only the moments, and `Tire96` ignores both.
        calculate(mReferenceLoad, ratio, 0.f, 0.f, mReferenceTirePressure, 0.f, 0.f);
        return mLongitudinalForce;
    });
}

void Tire::calculateMaxLateralForce() {
    std::tie(mMaxLateralForce, mMaxLateralForceAngle) = FindPeak(math::kPi / 2.f, [this](float angle) {
        calculate(mReferenceLoad, 0.f, angle, 0.f, mReferenceTirePressure, 0.f, 0.f);
        return mLateralForce;
    });
}

void Tire::clearResults() {
    mLongitudinalForce = mLateralForce = 0.f;
    mCombinedTorque = math::kZero;
}

void Tire::save(const std::filesystem::path& path) {
    SettingsArchive::save(path, [this](SettingsArchive& archive) { describe(archive); });
}

void Tire::load(const std::filesystem::path& path) {
    // Retires the kept terms, but the peaks stay as they were until `init` runs.
    ++mRevision;
    SettingsArchive::load(path, [this](SettingsArchive& archive) { describe(archive); });
}

// `save` and `load` both go through this list, so a field left out here is neither written nor
// read.
void Tire::describe(SettingsArchive& archive) {
    archive.field("mForceSymmetry", mForceSymmetry);
    archive.field("mCombineMode", mCombineMode, {"GRIP", "SIMPLE", "SUM"});
    archive.field("mReferenceLoad", mReferenceLoad);
    archive.field("mReferenceTirePressure", mReferenceTirePressure);
}

}  // namespace Durvane
