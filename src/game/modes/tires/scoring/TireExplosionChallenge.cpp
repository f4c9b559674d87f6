/*
 * Turns popped tires and wear into points for the local player's row on the Scoreboard. Both
 * reports need the tuning asset and scale their points by the distance to the nearest safe area; a
 * pop also depends on the time since the last one, which carries the combo. After scoring, a pop
 * is passed to the popup and the effects if they exist. The multiplier can also be read through a
 * cache that spares measuring the areas on each call.
 */
#include "game/modes/tires/scoring/TireExplosionChallenge.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tires/fx/TireFXManager.h"
#include "game/modes/tires/fx/TireScorePopupUI.h"
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/scoring/Scoreboard.h"

namespace {

constexpr int kLocalPlayer = 1;
constexpr float kFullDistance = 1000.f;  ///< m at which the multiplier stops growing

}  // namespace

void TireExplosionChallenge::ReportPop(Vec3 popWorldPos) {
    if (!HasTuning()) return;
    const auto now = static_cast<float>(Time::Now());
    // Reads the previous pop's time and stores this one in a single step, so the window always
    // runs from the latest pop and a long chain can outlast it.
    const float sinceLast = now - std::exchange(_lastPopTime, now);
    const bool continues = sinceLast <= tuning->comboWindowSeconds;
    _comboChain = continues ? _comboChain + 1 : 1;
    Scoreboard::ConsiderCombo(kLocalPlayer, _comboChain);

    const float multiplier = DistanceMultiplier(popWorldPos);
    const int bonus = continues ? tuning->comboBonus : 0;
    // The combo bonus is scaled along with the base: with 100 + 50 points and a multiplier of 1, a
    // continuing pop pays (1 + 1) * 150 = 300.
    const int delta = math::RoundToInt((multiplier + 1.f) * static_cast<float>(tuning->basePopPoints + bonus));
    Scoreboard::AddScore(kLocalPlayer, delta);
    Scoreboard::IncTires(kLocalPlayer);

    if (TireScorePopupUI* popups = TireScorePopupUI::Instance()) popups->Show(fmt::format("+{}", delta), popWorldPos);
    Log::Info("{}{}{}", fmt::format("POP | combo={} chain={} ", Format::Bool(continues), _comboChain),
              fmt::format("base={} comboBonus={} ", tuning->basePopPoints, bonus),
              fmt::format("distMult={} final={}", Format::Fixed(multiplier, 2), delta));
    if (TireFXManager* effects = TireFXManager::Instance()) effects->OnTirePop(_comboChain, delta);
}

// Measured from the car, whereas a pop counts from where it happened. A negative loss counts as 0,
// so a repair takes no points; 8 hit points at 1 point each with a multiplier of 0.5 give 12.
void TireExplosionChallenge::ReportDamage(int hpDelta) {
    if (!HasTuning()) return;
    const float multiplier = DistanceMultiplier(CarPosition());
    const float wear = static_cast<float>(std::max(hpDelta, 0)) * static_cast<float>(tuning->perDamagePoint);
    Scoreboard::AddScore(kLocalPlayer, math::RoundToInt((multiplier + 1.f) * wear));
}

// Grows linearly from 0 at a safe area: with a maximum of 2, 500 m gives 1, and 1000 m or more
// gives 2. Callers add 1, so a result of 0 still pays the plain points.
float TireExplosionChallenge::DistanceMultiplier(Vec3 from) const {
    if (!tuning || _safeAreas.empty()) return 0.f;
    float nearest = std::numeric_limits<float>::infinity();
    for (const SafeArea* area : _safeAreas) {
        if (area) nearest = std::min(nearest, math::Distance(from, area->RefPoint()));
    }
    // Reached when no listed area is left; without this check the infinite distance would be
    // clamped to the full multiplier.
    if (std::isinf(nearest)) return 0.f;
    const float most = tuning->maxDistanceMultiplier;
    return std::min(math::Clamp01(nearest / kFullDistance) * most, most);
}

float TireExplosionChallenge::CurrentDistanceMultiplier() {
    const Vec3 position = CarPosition();
    const double now = Time::Unscaled();
    const bool near = math::Distance(position, _lastMultiplierSamplePosition) < multiplierPositionRefreshMeters;
    // The cached value serves only while the car has stayed near the last sample and the interval
    // has not run out. Unscaled time lets it expire during a pause as well.
    if (_hasCachedDistanceMultiplier && near && now < _nextDistanceMultiplierRefreshTime) {
        return _cachedDistanceMultiplier;
    }
    _cachedDistanceMultiplier = DistanceMultiplier(position);
    _lastMultiplierSamplePosition = position;
    _nextDistanceMultiplierRefreshTime = now + multiplierHudRefreshSeconds;
    _hasCachedDistanceMultiplier = true;
    return _cachedDistanceMultiplier;
}

// Warns at the first failure only, since each report asks again.
bool TireExplosionChallenge::HasTuning() {
    if (tuning) return true;
    if (!std::exchange(warnedMissingTuning, true)) {
        Log::Warning("[TireExplosionChallenge] Missing tuning asset. Tire scoring disabled.");
    }
    return false;
}

void TireExplosionChallenge::OnCreate() {
    // Collected once, inactive areas included; an area created later is not measured.
    for (SafeArea* area : scene::FindAll<SafeArea>(Search::IncludeInactive)) _safeAreas.emplace_back(area);
}

void TireExplosionChallenge::OnStart() {
    // Rows outlive the scene, so without this the last match's points would carry over.
    Scoreboard::ResetStats(kLocalPlayer);
}

Vec3 TireExplosionChallenge::CarPosition() const {
    // Without a car the world origin stands in, and distances are measured from there.
    return carRoot ? carRoot->Position() : Vec3{};
}
