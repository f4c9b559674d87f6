/*
 * Holds one car's wheel and suspension setup, with a list of its saved members and a comparison of
 * whole setups.
 */
#pragma once

struct TuningData {
    float frontCamberAngle = 0.f;      ///< degrees
    float rearCamberAngle = 0.f;       ///< degrees
    float frontFlangePosition = -5.f;  ///< sideways offset of the wheels, -5 to 5
    float rearFlangePosition = -5.f;
    float suspensionHeight = 0.f;  ///< m
    int tireConfig = 0;            ///< 0 small, 1 medium, 2 large

    // Compares the floats exactly, so a tiny rounding difference makes two setups unequal, and a
    // NaN makes one unequal even to itself.
    bool operator==(const TuningData&) const = default;

    static void Fields(auto& self, auto&& field) {
        field("frontCamberAngle", self.frontCamberAngle);
        field("rearCamberAngle", self.rearCamberAngle);
        field("frontFlangePosition", self.frontFlangePosition);
        field("rearFlangePosition", self.rearFlangePosition);
        field("suspensionHeight", self.suspensionHeight);
        field("tireConfig", self.tireConfig);
    }
};
