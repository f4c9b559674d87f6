#pragma once

#include "engine/scene/Component.h"

class MeshRenderer;

/// Chooses the axis along which a decal renderer projects its picture, through three of its shader values.
class Decal : public Component {
public:
    static constexpr const char* kZValue = "_ZProjection";
    static constexpr const char* kXValue = "_XProjection";
    static constexpr const char* kYValue = "_YProjection";

    Ref<MeshRenderer> renderer;
    bool zProjection = false;
    bool xProjection = false;
    bool yProjection = false;

    void ProjectDecal(bool x, bool y, bool z);
    /// Again, with the axes it has.
    void ProjectDecal();
};
