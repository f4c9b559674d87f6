#pragma once

#include "game/vehicle/track/GuiComponent.h"

namespace Durvane {

class SplineTool;
class Vehicle;

/// Times a test drive: acceleration, braking, laps and a simple drift score.
class Statistics : public GuiComponent {
public:
    Ref<Durvane::Vehicle> Vehicle;  ///< the one on the same object when not set
    Ref<SplineTool> Spline;
    bool ShowGUI = true;
    bool ShowDriftScore = true;
    float DriftThreshold = 20.f;  ///< degrees

    float mZero100Time = 0.f;  ///< s
    float mZero200Time = 0.f;
    float mHundredZeroDistance = 0.f;  ///< m
    float mLapTime = 0.f;              ///< s
    float mLastLapTime = 0.f;
    float mLastTF = 0.f;        ///< the path parameter of the last frame
    float mCurrentDrift = 0.f;  ///< m
    float mTotalDrift = 0.f;    ///< points
    Vec3 mLastDriftPos;
    bool mGot100Result = false;
    bool mGot200Result = false;
    bool mGotZeroResult = true;
    Rect mWindowRect{110.f, 5.f, 125.f, 150.f};

private:
    void OnStart() override;
    void OnUpdate() override;
    void drawGui() override;

    void timeSpeedRuns(float kmh);
    void scoreDrift();
    void timeLaps();
};

}  // namespace Durvane
