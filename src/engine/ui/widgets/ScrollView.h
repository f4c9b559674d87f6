#pragma once

#include "engine/ui/Box.h"
#include "engine/ui/Pointer.h"

/// A window onto a longer row, column or grid, moved by dragging and by the wheel. Whatever the `ui::` builders add to
/// it goes into `content`; `content->GetObject().DestroyChildren()` empties it.
class ScrollView final : public Widget<ScrollView>, public DragHandler {
public:
    Ref<Box> content;
    bool horizontal = false;

    /// Units a second at which the offset still grows after a fling.
    float velocity = 0.f;
    Event<> onScrolled;

    /// Units from the start: the top, or the side that the language is read from.
    float Offset() const { return offset; }
    float MaxOffset() const { return maxOffset; }
    void SetOffset(float newOffset);

    /// 0 at the start, 1 at the end. Setting it takes effect at the next layout, so it also suits content that has
    /// just been added.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);

    /// Brings a descendant to the middle, as far as possible.
    void ScrollTo(const RectTransform& item);

    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(float notches) override;

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Arrange() override;
    void PaintOver(UiPainter& painter) override;

private:
    void OnLateUpdate() override;

    /// How much the offset grows when the content moves by `local`.
    float OffsetFor(Vec2 local) const;

    float offset = 0.f;
    float maxOffset = 0.f;
    float offsetLastFrame = 0.f;
    std::optional<float> pendingPosition;
    bool dragging = false;
};
