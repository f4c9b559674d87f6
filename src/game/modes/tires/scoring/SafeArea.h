#pragma once

#include "engine/scene/Component.h"

/// Marks a station (pumps or a tyre bay) from which the tire challenge measures how far away the car is.
class SafeArea : public Component {
public:
    Ref<Object> refPoint;  ///< by default this object

    Vec3 RefPoint() const { return refPoint ? refPoint->Position() : GetObject().Position(); }
};
