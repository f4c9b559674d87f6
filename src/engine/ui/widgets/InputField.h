#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Selectable.h"

/// One line that the player types. While a field has the focus, keys do not reach the game.
class InputField final : public Widget<InputField>, public Selectable {
public:
    /// In code points; 0 for none.
    int characterLimit = 0;
    bool password = false;

    /// Lets only some characters in, when set.
    std::function<bool(char32_t)> accepts;

    Event<const std::string&> onValueChanged;

    /// Enter was pressed.
    Event<const std::string&> onSubmit;

    /// The field lost the focus, for whatever reason.
    Event<const std::string&> onEndEdit;

    Ref<Picture> background;
    Ref<Label> label;
    Ref<Label> placeholder;

    InputField& Password();
    InputField& Limit(int codePoints);

    const std::string& GetText() const { return text; }
    void SetText(std::string_view newText);
    void SetTextWithoutNotify(std::string_view newText);

    void Focus();
    void Unfocus();
    bool HasFocus() const { return Focused() == this; }
    static InputField* Focused();

    /// Takes this frame's typing; called by the UI for the focused field.
    void ReadKeys();

    void OnPointerDown(const PointerEvent& event) override;
    void Arrange() override;
    void BeginSubtree(UiPainter& painter) override { ShowState(painter); }
    void PaintOver(UiPainter& painter) override;

private:
    void OnDisable() override { Unfocus(); }

    void Replace(size_t first, size_t count, std::string_view typed);
    void MoveCaret(size_t index);
    void FocusNext();

    std::string text;
    size_t caret = 0;
    double caretMovedAt = 0;
};
