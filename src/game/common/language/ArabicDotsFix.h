#pragma once

#include "engine/scene/Component.h"

class Label;

/// Gives Yeh its two dots, where the text of its object's label came already shaped with the Farsi forms.
class ArabicDotsFix : public Component {
private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Ref<Label> label;
    std::string lastText;
};
