#pragma once

class Camera;
class Object;

/// The garage's room: dark, with strips of light and a glossy floor. It looks the same from every side.
struct Showroom {
    /// The floor lies this low so that every roof stays below a height of 1, as placing decals needs.
    static constexpr float kFloorHeight = -2.f;

    /// Adds the room, its light and its camera to the scene.
    static Showroom Build();

    /// Empty, unrotated and unscaled. The floor mirrors whatever is put below it.
    Object& stand;

    /// With a listener. It shows the stand's front right corner, with the car across the middle half of the picture.
    Camera& camera;
};
