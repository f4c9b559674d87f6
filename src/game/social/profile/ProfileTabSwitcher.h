#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Picture;

/// Switches the pages of the profile screen; the first shows whenever the screen does.
class ProfileTabSwitcher : public Component {
public:
    std::vector<Ref<Picture>> allTabsActive;  ///< each tab's highlight
    std::vector<Ref<Object>> tabsPanels;      ///< paired with the highlights

    void SwitchToTab(int index);

private:
    void OnEnable() override { SwitchToTab(0); }
};
