#pragma once

#include "engine/math/Rect.h"

namespace Durvane {

/// A part of a car that can show its live values in a debug window. The windows are in Telemetry.cpp.
class TelemetryDrawer {
public:
    int mWinID = 0;
    Rect mWindowRect;  ///< pixels from the top left corner

    virtual ~TelemetryDrawer() = default;

    virtual void initTelemetryWindow() {}
    virtual void drawTelemetry() {}

protected:
    void reserveWindow(Rect rect);
};

}  // namespace Durvane
