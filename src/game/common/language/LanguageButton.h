#pragma once

#include "engine/scene/Component.h"

/// Selects one language. The Arabic one reads in Arabic whatever is selected.
class LanguageButton : public Component {
public:
    std::string code = "en";

    void Apply();

private:
    void OnCreate() override;
};
