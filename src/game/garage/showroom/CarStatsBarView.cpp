/*
 * Scales a car's figures to bar fills between 0 and 1.
 */
#include "game/garage/showroom/CarStatsBarView.h"

#include <algorithm>

#include "engine/ui/Picture.h"

void CarStatsBarView::SetRaw(float topSpeedKph, float accelSec, float handling0to10, float fuel0to100,
                             float nitro0to100) {
    Set01(topSpeedBar, InvLerp(topSpeedKphRange.x, topSpeedKphRange.y, topSpeedKph));
    // Inverted because fewer seconds are better: with the default range, 3 s fills the bar, 12 s
    // empties it and 7.5 s gives 0.5.
    Set01(accelBar, 1.f - InvLerp(accelSecRange.x, accelSecRange.y, accelSec));
    Set01(handlingBar, handling0to10 / 10.f);
    Set01(fuelBar, fuel0to100 / 100.f);
    Set01(nitroBar, nitro0to100 / 100.f);
}

void CarStatsBarView::Set01(Picture* image, float value) {
    if (image) image->fillAmount = std::clamp(value, 0.f, 1.f);
}

float CarStatsBarView::InvLerp(float a, float b, float v) {
    // A range of zero width would divide by zero, so it reads as empty.
    if (a == b) return 0.f;
    return std::clamp((v - a) / (b - a), 0.f, 1.f);
}
