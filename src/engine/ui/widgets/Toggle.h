#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/widgets/Selectable.h"

/// A check box: each tap turns it on or off.
class Toggle final : public Widget<Toggle>, public Selectable {
public:
    Event<bool> onValueChanged;

    /// Shown while it is on.
    Ref<Object> checkmark;
    Ref<Label> label;

    bool IsOn() const { return on; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEvent& event) override;
    void BeginSubtree(UiPainter& painter) override { ShowState(painter); }

private:
    bool on = false;
};
