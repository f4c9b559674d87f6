/*
 * Polls its public fields each frame and turns changes in them into calls on the target's test
 * methods. The count is compared with the one last applied, the switches with their value at the
 * last look.
 */
#include "game/economy/store/IAPAdLimitTester.h"

#include "engine/core/Log.h"
#include "game/economy/store/IAPItemButton.h"

namespace SKV::IAP {
namespace {

/// True once, as `now` turns on.
bool TurnedOn(bool now, bool& before) {
    const bool turned = now && !before;
    before = now;
    return turned;
}

}  // namespace

void IAPAdLimitTester::OnUpdate() {
    if (!target) return;
    if (setAdCount != appliedAdCount) TestSetAdCount(setAdCount);
    if (TurnedOn(addOneAd, wasAddOneAd)) TestAddOneAd();
    if (TurnedOn(setToLimit, wasSetToLimit)) TestSetToLimit();
    if (TurnedOn(resetLimit, wasResetLimit)) TestResetLimit();
    if (TurnedOn(simulate24Hours, wasSimulate24Hours)) TestSimulate24Hours();
}

void IAPAdLimitTester::TestSetAdCount(int count) {
    // Both are set together, so the next OnUpdate sees no difference and does not apply the count
    // again.
    appliedAdCount = setAdCount = count;
    if (!target) return;
    target->SetTestAdCount(count);
    Log::Info("[IAPAdLimitTester] Set ad count to: {}", count);
}

void IAPAdLimitTester::TestAddOneAd() {
    if (!target) return;
    target->SimulateWatchAd();
    // Takes over the count the item arrived at, or OnUpdate would not match it.
    appliedAdCount = setAdCount = target->GetDailyAdsWatched();
}

void IAPAdLimitTester::TestSetToLimit() {
    if (!target) return;
    // The item clamps this to its own limit: with a limit of 5 it stores 5.
    target->SetTestAdCount(10);
    Log::Info("[IAPAdLimitTester] Set ad count to limit (10/10)");
}

void IAPAdLimitTester::TestResetLimit() {
    if (!target) return;
    target->ResetTestAdLimit();
    Log::Info("[IAPAdLimitTester] Reset ad limit");
}

void IAPAdLimitTester::TestSimulate24Hours() {
    if (!target) return;
    target->Simulate24HoursPassed();
    Log::Info("[IAPAdLimitTester] Simulated 24 hours passing");
}

}  // namespace SKV::IAP
