/*
 * Edits one line of text for the single field held in `focused`. Typing, deleting and pasting go
 * through `Replace`, which filters and shortens the input, then through `SetText`, which updates
 * the label and raises the change event. The caret counts code points, not bytes, and stays within
 * the text. `Arrange` slides the label to keep the caret in view, and `PaintOver` draws the border
 * and the blinking caret.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/Time.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

constexpr char32_t kPasswordDot = U'•';
constexpr double kBlinkPeriod = 1.0;
constexpr float kCaretWidth = 3.f;
constexpr float kFocusBorder = 3.f;

RunLocal<Ref<InputField>> focused;

}  // namespace

InputField& InputField::Password() {
    password = true;
    // Sets the same text again so that the label changes to dots; `text` itself keeps the real
    // characters.
    SetTextWithoutNotify(text);
    return *this;
}

InputField& InputField::Limit(int codePoints) {
    characterLimit = codePoints;
    return *this;
}

void InputField::SetText(std::string_view newText) {
    const std::string before = text;
    SetTextWithoutNotify(newText);
    // Listeners get a copy, so one that sets the text again does not change the argument under the
    // others.
    if (text != before) onValueChanged.Raise(std::string(text));
}

void InputField::SetTextWithoutNotify(std::string_view newText) {
    std::u32string characters = Text::Decode(newText);
    if (characterLimit > 0) characters = characters.substr(0, characterLimit);
    text = Text::Encode(characters);
    // The caret goes to the end; a caller that wants it elsewhere has to move it afterwards.
    caret = characters.size();
    if (label) label->SetText(password ? Text::Encode(std::u32string(characters.size(), kPasswordDot)) : text);
    if (placeholder) placeholder->SetVisible(text.empty());
}

InputField* InputField::Focused() {
    return *focused;
}

void InputField::Focus() {
    if (HasFocus() || !GetObject().IsActive()) return;
    // The other field goes first, because its `Unfocus` turns typing off. After `SetTyping(true)`
    // it would leave this field without typing.
    if (InputField* other = Focused()) other->Unfocus();
    *focused = this;
    input::SetTyping(true);
    MoveCaret(Text::Length(text));
}

// The focus is given up before `onEndEdit`, so a listener already sees the field without it, and a
// nested call returns at once.
void InputField::Unfocus() {
    if (!HasFocus()) return;
    *focused = nullptr;
    input::SetTyping(false);
    onEndEdit.Raise(std::string(text));
}

void InputField::FocusNext() {
    auto fields = GetObject().Root().GetAllInChildren<InputField>();
    // Puts this field first, so the search runs through those after it and then wraps round. From
    // B in A, B, C the order is B, C, A: C is tried, then A if C is switched off.
    std::ranges::rotate(fields, std::ranges::find(fields, this));
    const auto next =
        std::ranges::find_if(fields, [this](auto* field) { return field != this && field->interactable; });
    if (next != fields.end()) (*next)->Focus();
}

void InputField::ReadKeys() {
    if (!input::TypedText().empty()) Replace(caret, 0, input::TypedText());
    for (const Key key : input::KeyStrokes()) {
        // An earlier key of the same frame may have ended the focus; the remaining ones are then
        // dropped.
        if (!HasFocus()) return;
        // In text read from the right, the start has the larger x, so the arrow keys swap their
        // directions along the string.
        const bool rightToLeft = label && label->CaretX(0) > label->CaretX(text.size());
        if (key == Key::Backspace && caret > 0) Replace(caret - 1, 1, {});
        if (key == Key::Delete) Replace(caret, 1, {});
        if (key == (rightToLeft ? Key::Right : Key::Left) && caret > 0) MoveCaret(caret - 1);
        if (key == (rightToLeft ? Key::Left : Key::Right)) MoveCaret(caret + 1);
        // `text.size()` counts bytes and may exceed the number of code points; `MoveCaret` cuts it
        // to the end.
        if (key == Key::Home || key == Key::End) MoveCaret(key == Key::Home ? 0 : text.size());
        if (key == Key::V && input::IsControlHeld()) Replace(caret, 0, platform::Clipboard());
        if (key == Key::Tab) FocusNext();
        // The order matters to listeners: on Enter, `onEndEdit` comes before `onSubmit`.
        if (key == Key::Escape || key == Key::Enter) Unfocus();
        if (key == Key::Enter) onSubmit.Raise(std::string(text));
    }
}

// `first` must not lie past the end, or `erase` throws; a `count` that reaches past it is cut, so
// Delete at the end removes nothing.
void InputField::Replace(size_t first, size_t count, std::string_view typed) {
    std::u32string characters = Text::Decode(text).erase(first, count);
    std::u32string added = Text::Decode(typed);
    // Filtered before the limit is applied, so refused characters use up no room. Dropping control
    // characters also takes line breaks out of pasted text.
    std::erase_if(added, [this](char32_t c) { return c < U' ' || (accepts && !accepts(c)); });
    // With a limit of 5, typing "xyz" at index 2 of "abcd" leaves room for one: the text becomes
    // "abxcd" and the caret 3.
    if (characterLimit > 0) added = added.substr(0, std::max<ptrdiff_t>(characterLimit - std::ssize(characters), 0));
    SetText(Text::Encode(characters.insert(first, added)));
    MoveCaret(first + added.size());
}

void InputField::MoveCaret(size_t index) {
    caret = std::min(index, Text::Length(text));
    // Restarts the blink, so the caret shows right after each move.
    caretMovedAt = Time::Unscaled();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    Focus();
    if (!label) return;
    const float x = label->GetRect().ScreenToLocal(event.position).x;
    const auto distance = [&](size_t index) { return std::abs(label->CaretX(index) - x); };
    size_t nearest = Text::Length(text);
    // Compares distances rather than order, so it works in either reading direction. On a tie the
    // later index stays.
    for (size_t index = nearest; index-- > 0;) {
        if (distance(index) < distance(nearest)) nearest = index;
    }
    MoveCaret(nearest);
}

void InputField::Arrange() {
    if (!label || !label->GetObject().Parent()) return;
    // A text longer than its window slides so that the caret stays in view.
    RectTransform& line = label->GetRect();
    const float window = RectTransform::Of(*label->GetObject().Parent()).Size().x;
    const float fromLeft = label->CaretX(HasFocus() ? caret : 0) - line.LocalRect().Left();
    const float fromStart = line.IsMirrored() ? line.Size().x - fromLeft : fromLeft;
    // With a window of 200, a caret 260 from the start gives -60, and one at 150 gives 0. Without
    // the focus, index 0 is used, which brings the start back into view.
    line.anchoredPosition.x = std::min(window - fromStart, 0.f);
}

void InputField::PaintOver(UiPainter& painter) {
    if (!HasFocus() || !label) return;
    const RectTransform& field = GetRect();
    const float radius = background ? background->cornerRadius : 0.f;
    painter.Shape(
        {.rect = field.LocalRect(), .color = theme::kAccent, .cornerRadius = radius, .outline = kFocusBorder});

    if (std::fmod(Time::Unscaled() - caretMovedAt, kBlinkPeriod) > kBlinkPeriod / 2) return;
    const RectTransform& line = label->GetRect();
    // `CaretX` is in the label's space but painting happens in the field's, so the point goes by
    // way of the screen.
    const Vec2 middle = field.ScreenToLocal(line.LocalToScreen({label->CaretX(caret), line.LocalRect().Center().y}));
    painter.Shape({.rect = Rect::FromCenter(middle, {kCaretWidth, label->fontSize * 1.2f}), .color = theme::kAccent});
}
