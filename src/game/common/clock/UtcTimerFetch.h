#pragma once

#include "engine/scene/Component.h"

/// Sets `SecureTime` from the network or, failing that, from the device.
class UtcTimerFetch : public Component {
private:
    void OnStart() override;
};
