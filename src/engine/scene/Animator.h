#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

/// Named values that drive a model's pose: whoever moves the object sets them, and the pose reads them each frame. A
/// name that was never set reads 0 or false. Reading and setting a known name allocates nothing.
class Animator : public Component {
public:
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

private:
    struct Parameter {
        std::string name;
        float value = 0.f;
    };

    Parameter& Slot(std::string_view name);
    const Parameter* Find(std::string_view name) const;

    std::vector<Parameter> parameters;
};
