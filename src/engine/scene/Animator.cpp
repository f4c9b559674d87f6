/*
 * Keeps named floats in a list searched from the front. The setters go through Slot, which adds a
 * missing name, and the getters through Find, which does not; a bool is stored as 1 or 0.
 */
#include "engine/scene/Animator.h"

#include <algorithm>

void Animator::SetFloat(std::string_view name, float value) {
    Slot(name).value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Slot(name).value = value ? 1.f : 0.f;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter ? parameter->value : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.f;
}

Animator::Parameter& Animator::Slot(std::string_view name) {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    // The reference holds only until another name is added, which may move the list.
    return found != parameters.end() ? *found : parameters.emplace_back(Parameter{std::string(name)});
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? nullptr : &*found;
}
