#pragma once

#include "engine/scene/Component.h"

class HorizontalScrollNavigator;
class ModeManager;

/// Keeps the selected map and the map panel's large preview together. While the panel shows, a map is always selected,
/// whatever scene name an earlier drive left in the data store.
class MapPicker : public Component {
public:
    Ref<ModeManager> modes;
    Ref<HorizontalScrollNavigator> previews;

private:
    void OnCreate() override;
    void OnEnable() override;
};
