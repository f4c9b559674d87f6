#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Toggle;

/// Each time the sticker editor opens: the side camera pose, and moving as the action.
class ResetDecalUI : public Component {
public:
    static constexpr int kDefaultCamera = 2;

    std::vector<Ref<Toggle>> toggleDefultCam;
    std::vector<Ref<Toggle>> toggleDefultAction;

private:
    void OnEnable() override;
};
