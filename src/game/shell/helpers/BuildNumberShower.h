/*
 * Writes the application's version into its label, if set, each time it is enabled.
 */
#pragma once

#include "engine/Application.h"
#include "engine/ui/Label.h"

class BuildNumberShower : public Component {
public:
    Ref<Label> buildNumberLabel;

private:
    void OnEnable() override {
        if (buildNumberLabel) buildNumberLabel->SetText(Application::kVersion);
    }
};
