#pragma once

#include "engine/scene/Component.h"

namespace SKV::IAP {

class IAPItemButton;

/// A developer's aid for the ad limit of one free item: each switch acts once as it turns on. The target's test
/// mode must be on.
class IAPAdLimitTester : public Component {
public:
    Ref<IAPItemButton> target;
    int setAdCount = -1;
    bool addOneAd = false;
    bool setToLimit = false;
    bool resetLimit = false;
    bool simulate24Hours = false;

    void TestSetAdCount(int count);
    void TestAddOneAd();
    void TestSetToLimit();
    void TestResetLimit();
    void TestSimulate24Hours();

private:
    void OnUpdate() override;

    int appliedAdCount = -1;
    bool wasAddOneAd = false;
    bool wasSetToLimit = false;
    bool wasResetLimit = false;
    bool wasSimulate24Hours = false;
};

}  // namespace SKV::IAP
