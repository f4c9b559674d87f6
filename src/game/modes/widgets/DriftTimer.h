#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;

/// The time since the driving scene was loaded, as minutes and seconds.
class DriftTimer : public Component {
public:
    Ref<Label> durationText;

    /// "01:05"; a hundred minutes and more take three digits.
    static std::string FormatTime(float seconds);

private:
    void OnCreate() override;
    void OnUpdate() override;

    double loadedAt = 0.0;  ///< game time
};
