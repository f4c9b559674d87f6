/*
 * Declares the clock widget, which remembers the last second shown from one time event to the
 * next.
 */
#pragma once

#include <climits>

#include "engine/scene/Component.h"

class GameNetworkManager;
class Label;

/// The time left in the match, as "4:59".
class UI_Timer : public Component {
public:
    Ref<Label> label;

    void UpdateTime(float t);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameNetworkManager> manager;
    bool subscribed = false;
    // Differs from any real match time, so the first event always writes the label.
    int lastShownSecond = INT_MIN;
};
