#pragma once

#include "engine/scene/Component.h"

/// Says in the log why no analytics leave the device.
class FirebaseAnalyticsInitializer : public Component {
private:
    void OnCreate() override {
        Log::Warning("[Analytics] Analytics will not be enabled: the build option for the service is not set.");
    }
};
