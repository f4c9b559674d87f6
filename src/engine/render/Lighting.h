#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

/// How the shadows of things that move are drawn.
enum class ShadowMode { None, Hard, Soft };

/// The light and air of a place. Colours are sRGB.
struct Lighting {
    /// A dark room under strips of light, which show in paint and glass.
    static Lighting Studio();

    Vec3 toSun{0.45f, 0.65f, -0.6f};
    Color sunColor{1.f, 0.95f, 0.86f};
    float sunStrength = 1.1f;
    Color skyLight{0.6f, 0.66f, 0.78f};     ///< what falls on a shaded surface that faces up
    Color groundLight{0.56f, 0.5f, 0.43f};  ///< and on one that faces down
    Color zenithColor{0.22f, 0.46f, 0.82f};
    Color horizonColor{0.84f, 0.85f, 0.84f};  ///< also the fog's colour
    Color glowColor{0.6f, 0.5f, 0.35f};       ///< added to the sky and the fog around the sun
    Color groundColor{0.42f, 0.37f, 0.32f};   ///< what reflections show below the horizon
    Color cloudColor{1.f, 1.f, 1.f, 0.5f};    ///< its alpha is how much the clouds show
    float fogDistance = 1500.f;               ///< m at which the fog hides half
    bool indoors = false;                     ///< no sun disc or clouds; light strips in reflections
    ShadowMode shadows = ShadowMode::Soft;
};
