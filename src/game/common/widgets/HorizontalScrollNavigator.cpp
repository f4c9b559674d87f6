/*
 * Turns swipes and calls for the next or previous item into a glide that centres one item of a
 * scroll view. Both ways end in ScrollToIndex, which picks the item, starts the glide and
 * announces the choice. The item rectangles are cached once; a list whose children change later
 * needs another BuildItemCache.
 */
#include "game/common/widgets/HorizontalScrollNavigator.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/ScrollView.h"

void HorizontalScrollNavigator::ScrollToNext() {
    // LastIndex is -1 without the cache, so the cache must be there before the index is limited.
    EnsureItemCache();
    ScrollToIndex(std::min(currentIndex + 1, LastIndex()));
}

void HorizontalScrollNavigator::ScrollToPrevious() {
    ScrollToIndex(std::max(currentIndex - 1, 0));
}

void HorizontalScrollNavigator::ScrollToIndex(int index) {
    EnsureItemCache();
    if (itemRects.empty() || !scrollView) {
        return Log::Warning("[HorizontalScrollNavigator] ScrollToIndex({}) — cache not ready.", index);
    }
    for (int tab = 0; tab < std::ssize(linkedTabs); ++tab) SetActive(linkedTabs[tab], tab == index);

    currentIndex = std::clamp(index, 0, LastIndex());
    const float target = CalculateNormalizedPosition(currentIndex);
    Log::Info("[HorizontalScrollNavigator] ScrollToIndex({}) → normalizedPos: {:.3f}", currentIndex, target);
    snap.Stop();
    snap = Start(SmoothScrollTo(target));
    onIndexChosen.Raise(currentIndex);
}

void HorizontalScrollNavigator::BuildItemCache() {
    if (!scrollView || !scrollView->content) {
        return Log::Error("[HorizontalScrollNavigator] {} has no scroll view with content.", GetObject().name);
    }
    const Object& content = scrollView->content->GetObject();
    itemRects.clear();
    for (Object* item : content.Children()) itemRects.emplace_back(RectTransform::Of(*item));
    if (itemRects.empty())
        return Log::Warning("[HorizontalScrollNavigator] Content '{}' has no children.", content.name);
    Log::Info("[HorizontalScrollNavigator] Cache ready — {} items.", itemRects.size());
}

int HorizontalScrollNavigator::FindNearestItemIndex() const {
    const auto distance = [this](int index) { return std::abs(CenteringOffset(index) - scrollView->Offset()); };
    int nearest = 0;
    // Without items or a scroll view this gives 0.
    for (int index = 1; scrollView && index <= LastIndex(); ++index) {
        if (distance(index) < distance(nearest)) nearest = index;
    }
    return nearest;
}

float HorizontalScrollNavigator::CalculateNormalizedPosition(int index) const {
    // An offset of 400 out of 1000 gives 0.4. Items near the ends may be unable to reach the
    // middle, so theirs are clamped to 0 or 1.
    if (scrollView->MaxOffset() > 0.f) return math::Clamp01(CenteringOffset(index) / scrollView->MaxOffset());
    Log::Warning("[HorizontalScrollNavigator] Content is not wider than viewport — nothing to scroll.");
    return 0.f;
}

void HorizontalScrollNavigator::OnBeginDrag(const PointerEvent&) {
    // The glide must not pull against the finger. The item nearest at this moment is the one that
    // OnEndDrag counts a swipe from.
    snap.Stop();
    EnsureItemCache();
    currentIndex = FindNearestItemIndex();
    Log::Info("[HorizontalScrollNavigator] Drag started. Nearest index: {}", currentIndex);
}

void HorizontalScrollNavigator::OnEndDrag(const PointerEvent&) {
    if (!scrollView || !IsActiveAndEnabled()) return;
    EnsureItemCache();
    // Taking the velocity also stops the list's own coasting, which would disturb the glide.
    const float onward = std::exchange(scrollView->velocity, 0.f);
    int target = FindNearestItemIndex();
    // A fast swipe moves one item from where the drag began, however far it went: by default from
    // item 2 at 350 units a second to item 3. A slow one settles on the nearest.
    if (onward > swipeVelocityThreshold) target = std::min(currentIndex + 1, LastIndex());
    if (onward < -swipeVelocityThreshold) target = std::max(currentIndex - 1, 0);
    Log::Info("[HorizontalScrollNavigator] Drag ended. Velocity: {:.0f}. Snapping to index: {}", -onward, target);
    ScrollToIndex(target);
}

void HorizontalScrollNavigator::OnCreate() {
    if (!scrollView) scrollView = Get<ScrollView>();
    if (!scrollView) Log::Error("[HorizontalScrollNavigator] No scroll view was found on {}.", GetObject().name);
}

void HorizontalScrollNavigator::OnEnable() {
    if (scrollView && itemRects.empty()) Start(InitAfterLayout());
}

Routine HorizontalScrollNavigator::InitAfterLayout() {
    co_await NextFrame();
    co_await NextFrame();
    BuildItemCache();
}

Routine HorizontalScrollNavigator::SmoothScrollTo(float target) {
    const float start = scrollView->NormalizedPosition();
    // Unscaled time keeps the glide going while the game's time stands still. A duration of 0
    // skips the loop and jumps.
    for (float elapsed = 0.f; elapsed < scrollDuration;) {
        elapsed += Time::UnscaledDelta();
        scrollView->SetNormalizedPosition(math::SmoothStep(start, target, elapsed / scrollDuration));
        co_await NextFrame();
    }
    scrollView->SetNormalizedPosition(target);
}

void HorizontalScrollNavigator::EnsureItemCache() {
    if (itemRects.empty()) BuildItemCache();
}

float HorizontalScrollNavigator::CenteringOffset(int index) const {
    const RectTransform* item = itemRects.at(index);
    // An item at 500, 200 wide, in a view 400 wide gives 500 + (200 - 400) / 2 = 400. One that no
    // longer exists is infinitely far, so the nearest search passes it over.
    return item ? item->SlotCorner().x + (item->Size().x - scrollView->GetRect().Size().x) / 2.f : math::kInfinity;
}
