#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class Picture;

/// Five bars of a car's figures, each filled from 0 to 1.
class CarStatsBarView : public Component {
public:
    Ref<Picture> topSpeedBar;
    Ref<Picture> accelBar;
    Ref<Picture> handlingBar;
    Ref<Picture> fuelBar;  ///< shows the launch rating
    Ref<Picture> nitroBar;
    Vec2 topSpeedKphRange{120.f, 400.f};  ///< km/h
    Vec2 accelSecRange{3.f, 12.f};        ///< s; a quicker car has a fuller bar

    void SetRaw(float topSpeedKph, float accelSec, float handling0to10, float fuel0to100, float nitro0to100);
    static void Set01(Picture* image, float value);
    static float InvLerp(float a, float b, float v);
};
