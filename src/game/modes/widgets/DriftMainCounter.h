#pragma once

#include "engine/scene/Component.h"

class Label;
class SkarvelPointManager;

/// The drive's banked points on the driving HUD.
class DriftMainCounter : public Component {
public:
    Ref<Label> mainCounterText;

    void OnTotalPointChnage(int points);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<SkarvelPointManager> manager;
};
