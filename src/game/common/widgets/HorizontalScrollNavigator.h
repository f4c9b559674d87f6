#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class RectTransform;
class ScrollView;

/// Makes a horizontal list come to rest on one item after a swipe. Put it on the list's own object.
class HorizontalScrollNavigator : public Component, public DragHandler {
public:
    Ref<ScrollView> scrollView;  ///< by default the one on its own object

    /// One for each item, if any: that of the current item is shown.
    std::vector<Ref<Object>> linkedTabs;
    float scrollDuration = 0.35f;          ///< s
    float swipeVelocityThreshold = 200.f;  ///< units a second

    /// Raised as it sets off for an item.
    Event<int> onIndexChosen;

    void ScrollToNext();
    void ScrollToPrevious();
    void ScrollToIndex(int index);

    void BuildItemCache();
    int FindNearestItemIndex() const;
    float CalculateNormalizedPosition(int index) const;

    bool WantsDrag(const PointerEvent&) const override { return false; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    Routine InitAfterLayout();
    Routine SmoothScrollTo(float target);
    void EnsureItemCache();
    int LastIndex() const { return static_cast<int>(itemRects.size()) - 1; }

    /// The offset at which an item is in the middle of the view.
    float CenteringOffset(int index) const;

    std::vector<Ref<RectTransform>> itemRects;  ///< empty until the cache is ready
    int currentIndex = 0;
    Job snap;
};
