#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Button;

/// Pages switched by a row of buttons: button i shows page i alone. Starts on the first page.
class RewardsPanelController : public Component {
public:
    std::vector<Ref<Button>> WeekButtons;
    std::vector<Ref<Object>> WeeksTabs;

    void SetupUI();
    void SetTab(int index);

protected:
    void OnStart() override;
};
