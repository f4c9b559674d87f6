#pragma once

#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Selectable.h"

/// Something to tap. Its object is a `Box`, so more can be put inside it.
class Button final : public Widget<Button>, public Selectable {
public:
    /// For listeners added at run time. Clearing it leaves those of `OnClick`, which are called first.
    Event<> onClick;

    /// For buttons that act while they are held. A release follows every press.
    Event<> onPress;
    Event<> onRelease;

    /// Its parts, where it has them.
    Ref<Picture> background;
    Ref<Label> label;
    Ref<Picture> icon;

    /// The back, close or cancel control of its panel or popup, which the back key presses (see `ui::BackKeyTarget`).
    bool cancels = false;
    /// Pressed by the back key only when no other control is, like the pause button of a drive.
    bool cancelsLast = false;

    /// Raised for every click of any button or toggle, for the click sound.
    static Event<>& OnAnyClick();

    /// Wires a listener as part of the screen: `OnClick(menu, &Menu::Resume)` or `OnClick(menu, [&menu] { ... })`.
    template <class Owner, class Listener>
    Button& OnClick(Owner& owner, Listener listener) {
        wired.Add(owner, std::move(listener));
        return *this;
    }

    /// Wires the click to switching an object on or off.
    Button& Shows(Object& target);
    Button& Hides(Object& target);

    /// Puts a Material icon before the label.
    Button& WithIcon(std::string name);
    Button& Colors(Color backgroundColor, Color contentColor);
    Button& Disabled();
    Button& Cancels(bool last = false);

    /// How its content is laid out.
    Box& GetBox() { return GetObject().GetOrAdd<Box>(); }

    /// Calls the listeners, as a tap does.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void BeginSubtree(UiPainter& painter) override;

private:
    Event<> wired;
};
