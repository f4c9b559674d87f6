#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Pointer.h"

/// Lights a card up for as long as a finger presses it.
class CardHighlightOnPress : public Component, public PointerHandler {
public:
    Ref<Object> highlight;

    void OnPointerDown(const PointerEvent&) override { SetActive(highlight, true); }
    void OnPointerUp(const PointerEvent&) override { SetActive(highlight, false); }
    void OnPointerExit(const PointerEvent&) override { SetActive(highlight, false); }

private:
    void OnCreate() override { SetActive(highlight, false); }
};
