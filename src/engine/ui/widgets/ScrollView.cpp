/*
 * Moves `content` behind a window by an offset from 0 to `maxOffset`. Dragging, the wheel and a
 * fling change the offset through `SetOffset`, which raises `onScrolled` on a real change.
 * `Arrange` measures the content, renews `maxOffset` and places the content, so the range is as
 * old as the last layout. A normalized position waits in `pendingPosition` until then.
 */
#include "engine/ui/widgets/ScrollView.h"

#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

constexpr float kWheelStep = 120.f;
constexpr float kFriction = 4.f;            // 1/s
constexpr float kVelocitySmoothing = 20.f;  // 1/s
constexpr float kRestingSpeed = 8.f;
constexpr float kBarWidth = 6.f;
constexpr float kShortestBar = 48.f;
constexpr Color kBarColor = theme::kWhite.WithAlpha(0.28f);

}  // namespace

void ScrollView::SetOffset(float newOffset) {
    // A direct offset replaces a position that still waits for layout; otherwise `Arrange` would
    // overwrite it.
    pendingPosition.reset();
    const float before = std::exchange(offset, std::clamp(newOffset, 0.f, maxOffset));
    if (offset != before) onScrolled.Raise();
}

float ScrollView::NormalizedPosition() const {
    return pendingPosition.value_or(maxOffset > 0.f ? offset / maxOffset : 0.f);
}

void ScrollView::SetNormalizedPosition(float position) {
    pendingPosition = std::clamp(position, 0.f, 1.f);
    velocity = 0.f;
}

void ScrollView::ScrollTo(const RectTransform& item) {
    // The rectangles and `maxOffset` used below come from layout, so it has to run first.
    ui::LayOut();
    const RectTransform& view = GetRect();
    velocity = 0.f;
    SetOffset(offset + OffsetFor(view.LocalRect().Center() - view.ScreenToLocal(item.ScreenRect().Center())));
}

// Dragging content 30 units left adds 30 to the offset of a row, or takes 30 off in a mirrored
// one. In a column, moving up adds.
float ScrollView::OffsetFor(Vec2 local) const {
    if (!horizontal) return local.y;
    return GetRect().IsMirrored() ? local.x : -local.x;
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    // Takes only a drag along its own axis: a move of 12 across and 5 down suits a row, not a
    // column. A tie goes to the column.
    return maxOffset > 0.f && horizontal == (moved.x > moved.y);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging = true;
    velocity = 0.f;
    offsetLastFrame = offset;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const RectTransform& view = GetRect();
    // The difference of two converted points cancels the origin and leaves the movement in local
    // units.
    SetOffset(offset +
              OffsetFor(view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta)));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

bool ScrollView::OnWheel(float notches) {
    velocity = 0.f;
    SetOffset(offset - notches * kWheelStep);
    return maxOffset > 0.f;
}

void ScrollView::OnLateUpdate() {
    const float delta = Time::UnscaledDelta();
    if (dragging && delta > 0.f) {
        const float speed = (offset - std::exchange(offsetLastFrame, offset)) / delta;
        // Smooths the speed that a fling will start with. Moving 10 units in 0.02 s is 500 a
        // second; the weight is 1 - exp(-0.4), about 0.33, so a velocity of 0 rises to about 165.
        velocity = std::lerp(velocity, speed, 1.f - std::exp(-kVelocitySmoothing * delta));
    } else if (velocity != 0.f) {
        SetOffset(offset + velocity * delta);
        // The exponential makes the slowdown independent of frame rate: about 37% of the speed is
        // left after a quarter of a second.
        velocity *= std::exp(-kFriction * delta);
        if (std::abs(velocity) < kRestingSpeed || offset <= 0.f || offset >= maxOffset) velocity = 0.f;
    }
}

float ScrollView::PreferredWidth() {
    return content ? content->GetRect().PreferredWidth() : 0.f;
}

float ScrollView::PreferredHeight(float width) {
    return content ? content->GetRect().PreferredHeight(horizontal ? PreferredWidth() : width) : 0.f;
}

void ScrollView::Arrange() {
    if (!content || !content->GetObject().IsActive()) return;
    const Vec2 view = GetRect().Size();
    // The content is made at least as large as the view, so `maxOffset` cannot fall below 0. A
    // view of 300 gives 200 for content of 500, and 0 for content of 250.
    const Vec2 size = glm::max(view, horizontal ? Vec2(PreferredWidth(), 0.f) : Vec2(0.f, PreferredHeight(view.x)));
    maxOffset = horizontal ? size.x - view.x : size.y - view.y;
    // Content that shrank pulls the offset back to the new end. No `onScrolled` is raised here.
    offset = pendingPosition ? *pendingPosition * maxOffset : std::min(offset, maxOffset);
    pendingPosition.reset();
    content->GetRect().SetSlot(horizontal ? Vec2(-offset, 0.f) : Vec2(0.f, offset - maxOffset), size);
}

void ScrollView::PaintOver(UiPainter& painter) {
    if (maxOffset < 1.f) return;
    const Rect area = GetRect().LocalRect();
    const bool mirrored = GetRect().IsMirrored();
    const float view = horizontal ? area.Size().x : area.Size().y;
    const float length = std::max(view * view / (view + maxOffset), kShortestBar);
    // A column is measured from the bottom and a mirrored row from its far end, so both reverse
    // the fraction. For a column with a view of 300 and `maxOffset` 200, the bar is 180 long; at
    // offset 50 it starts at 120 * 0.75 = 90.
    const float along = (view - length) * (horizontal && !mirrored ? offset / maxOffset : 1.f - offset / maxOffset);

    const float side = mirrored ? 0.f : area.Size().x - kBarWidth;
    const Vec2 corner = area.Min() + (horizontal ? Vec2(along, 0.f) : Vec2(side, along));
    const Vec2 size = horizontal ? Vec2(length, kBarWidth) : Vec2(kBarWidth, length);
    painter.Shape({.rect = Rect::FromMinMax(corner, corner + size), .color = kBarColor, .cornerRadius = kBarWidth});
}
