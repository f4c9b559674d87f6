#pragma once

#include "engine/scene/Component.h"

/// Hands the quality level and the texture detail of the last run to the renderer.
class StoredGraphics : public Component {
private:
    void OnCreate() override;
};
