/*
 * Lays out a tree of rectangles and keeps the results for painting and hit tests. LayOutAsRoot
 * first has Gather collect the active subtree, settle mirroring and drop old measurements;
 * ArrangeChildren then works from the top down. Components may give children slots on the way, and
 * a child without one is placed by its anchors. Positions are reckoned from the parent's
 * bottom-left corner as in English, and ToParent swaps the sides at the end.
 */
#include "engine/ui/RectTransform.h"

#include "engine/text/Language.h"
#include "engine/ui/UiComponent.h"

namespace {

// If the bounds cross, `low` wins; std::clamp would be undefined there.
float Limit(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

RectTransform& RectTransform::Of(Object& object) {
    if (auto* existing = object.Get<RectTransform>()) return *existing;
    auto& added = object.Add<RectTransform>();
    added.StretchBetween(Anchor::BottomLeft, Anchor::TopRight);
    return added;
}

void RectTransform::SetSize(Vec2 newSize) {
    width = newSize.x;
    height = newSize.y;
}

void RectTransform::PlaceAt(Vec2 anchor, Vec2 inset) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    // An inset of {20, 10} becomes {-20, -10} at TopRight, which is inward, and stays as it is at
    // Center.
    anchoredPosition = {anchor.x == 1.f ? -inset.x : inset.x, anchor.y == 1.f ? -inset.y : inset.y};
    ignoreLayout = true;
}

void RectTransform::StretchBetween(Vec2 from, Vec2 to, Insets insets) {
    anchorMin = glm::min(from, to);
    anchorMax = glm::max(from, to);
    pivot = (from + to) * 0.5f;
    margin = insets;
    // Along an axis that does not stretch, the inset of the anchored side is the distance from it.
    for (int axis : {0, 1}) {
        const float fromLow = axis == 0 ? insets.left : insets.bottom;
        const float fromHigh = axis == 0 ? insets.right : insets.top;
        // From BottomLeft to BottomRight with a bottom inset of 24, x stretches and gets 0, while
        // y gets 24. Along the top edge it would be minus the top inset.
        anchoredPosition[axis] = from[axis] != to[axis] ? 0.f : from[axis] == 1.f ? -fromHigh : fromLow;
    }
    ignoreLayout = true;
}

Rect RectTransform::LocalRect() const {
    // 200 wide with its pivot at the left runs from 0 to 200; mirrored, the pivot is 1 and it runs
    // from -200 to 0.
    return Rect::FromMinMax(-laidOutPivot * size, (1.f - laidOutPivot) * size);
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    const Vec2 center = toScreen.Apply(local.Center());
    // Half the upright box round a turned rectangle: 100 x 100 at 45 degrees reaches 70.7 each
    // way.
    const Vec2 reach = (glm::abs(toScreen.xAxis) * size.x + glm::abs(toScreen.yAxis) * size.y) * 0.5f;
    return Rect::FromCenter(center, reach * 2.f);
}

bool RectTransform::ContainsScreenPoint(Vec2 pixel) const {
    return LocalRect().Contains(ScreenToLocal(pixel));
}

float RectTransform::PreferredWidth() {
    if (!measuredWidth) {
        float wanted = width.value_or(0.f);
        for (UiComponent* part : parts) {
            // A fixed width overrules the parts, but the limits below hold for both.
            if (!width && part->IsEnabled()) wanted = std::max(wanted, part->PreferredWidth());
        }
        measuredWidth = Limit(wanted, minSize.x, maxSize.x);
    }
    return *measuredWidth;
}

float RectTransform::PreferredHeight(float atWidth) {
    // Remembers one width at a time; asking for another measures again. After Gather the optional
    // is empty and differs from any number.
    if (heightMeasuredAt != atWidth) {
        float wanted = height.value_or(0.f);
        for (UiComponent* part : parts) {
            if (!height && part->IsEnabled()) wanted = std::max(wanted, part->PreferredHeight(atWidth));
        }
        heightMeasuredAt = atWidth;
        measuredHeight = Limit(wanted, minSize.y, maxSize.y);
    }
    return measuredHeight;
}

void RectTransform::SetSlot(Vec2 slotCorner, Vec2 slotSize) {
    corner = slotCorner;
    size = glm::max(slotSize, 0.f);
    // Gather clears this, so a slot has to be given again in each layout.
    hasSlot = true;
}

void RectTransform::LayOutAsRoot(Vec2 rootSize, const Affine2& rootToScreen) {
    Gather(language::IsRightToLeft());
    size = rootSize;
    laidOutPivot = pivot;
    toScreen = rootToScreen;
    ArrangeChildren();
}

void RectTransform::Gather(bool parentMirrored) {
    mirrored = mirroring == Mirroring::Inherit ? parentMirrored
                                               : mirroring == Mirroring::ByLanguage && language::IsRightToLeft();
    hasSlot = false;
    measuredWidth.reset();
    heightMeasuredAt.reset();

    children.clear();
    for (Object* childObject : GetObject().Children()) {
        auto* child = childObject->IsActiveSelf() ? childObject->Get<RectTransform>() : nullptr;
        if (!child) continue;
        // Comes before the IsRoot test, which reads the child's parts. A child that is a root is
        // left out with its subtree.
        child->RefreshParts();
        if (std::ranges::any_of(child->parts, [](UiComponent* part) { return part->IsRoot(); })) continue;
        children.emplace_back(child);
        child->Gather(mirrored);
    }
    RefreshParts();
}

void RectTransform::RefreshParts() {
    const auto& components = GetObject().Components();
    // The count alone would miss one component destroyed and another added, so dead parts also
    // force a rebuild.
    if (components.size() == componentsSeen && std::ranges::all_of(parts, &Ref<UiComponent>::Get)) return;
    componentsSeen = components.size();
    parts.clear();
    for (UiComponent* part : GetObject().GetAll<UiComponent>()) parts.emplace_back(part);
}

void RectTransform::ArrangeChildren() {
    // Arrange comes first because it may give the children their slots; this element's own size is
    // already final.
    for (UiComponent* part : parts) {
        if (part->IsEnabled()) part->Arrange();
    }
    for (RectTransform* child : children) {
        if (!child->hasSlot) child->PlaceByAnchors(size);
        child->laidOutPivot = {mirrored ? 1.f - child->pivot.x : child->pivot.x, child->pivot.y};
        child->toScreen = toScreen * child->ToParent(*this);
        child->ArrangeChildren();
    }
}

void RectTransform::PlaceByAnchors(Vec2 parentSize) {
    const Vec2 span = (anchorMax - anchorMin) * parentSize - margin.Total();
    const Vec2 low = anchorMin * parentSize;
    const bool stretchesX = anchorMin.x != anchorMax.x;
    const bool stretchesY = anchorMin.y != anchorMax.y;
    size.x = stretchesX ? Limit(span.x, minSize.x, maxSize.x) : PreferredWidth();
    // Needs size.x from the line above, since wrapped content is higher when narrower.
    size.y = stretchesY ? Limit(span.y, minSize.y, maxSize.y) : PreferredHeight(size.x);
    // In a parent 400 wide, margins of 20 and 40 leave a span of 340. Limited to 200 with a
    // centred pivot, the corner is 20 + 170 - 100 = 90, so the element stays centred in its span.
    corner.x = (stretchesX ? low.x + margin.left + span.x * pivot.x : low.x) - size.x * pivot.x;
    corner.y = (stretchesY ? low.y + margin.bottom + span.y * pivot.y : low.y) - size.y * pivot.y;
}

Affine2 RectTransform::ToParent(const RectTransform& parent) const {
    const Object& object = GetObject();
    Vec2 position = corner + size * pivot + anchoredPosition + Vec2(object.LocalPosition());
    // Mirrors the pivot's place, not the content: at 100 in a parent 400 wide it moves to 300.
    // Offsets and the object's position are swapped along with it.
    if (parent.mirrored) position.x = parent.size.x - position.x;

    const Quat& turn = object.LocalRotation();
    // The x and y axes of the object's rotation with their depth dropped, so a tilt about x or y
    // shortens the element.
    const Vec2 right(1.f - 2.f * (turn.y * turn.y + turn.z * turn.z), 2.f * (turn.x * turn.y + turn.w * turn.z));
    const Vec2 up(2.f * (turn.x * turn.y - turn.w * turn.z), 1.f - 2.f * (turn.x * turn.x + turn.z * turn.z));
    // Shifts the origin from the parent's corner to its pivot, where its local space begins.
    return {right * object.LocalScale().x, up * object.LocalScale().y, position - parent.laidOutPivot * parent.size};
}
