#pragma once

#include <vector>

#include "engine/scene/Component.h"

class ScrollView;
class Toggle;

/// A group of toggles that each show one panel of a scroll view, the first at the start.
class TogglePanels : public Component {
public:
    std::vector<Ref<Toggle>> toggles;
    std::vector<Ref<Object>> panels;
    Ref<ScrollView> scrollRect;

    void ShowPanel(int activeIndex);

private:
    void OnStart() override;

    int shown = 0;
};
