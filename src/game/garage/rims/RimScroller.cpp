/*
 * Scrolls the rims list so that the top of a chosen section meets the top of the view, after
 * bringing the layout up to date.
 */
#include "game/garage/rims/RimScroller.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/ScrollView.h"

void RimScroller::ScrollTo(Object* section) {
    if (!scrollRect || !section || !scrollRect->content) return;
    ui::LayOut();
    if (scrollRect->MaxOffset() <= 0.f) return;
    const RectTransform& content = scrollRect->content->GetRect();
    const RectTransform& target = RectTransform::Of(*section);
    const float contentTop = content.ScreenRect().Max().y;
    const float sectionTop = target.ScreenRect().Max().y;
    // Screen distances become content units: content 2000 high drawn at 1000 has scale 0.5, so a
    // section 300 below the top needs offset 600.
    const float scale = content.ScreenRect().Size().y / std::max(content.Size().y, 1.f);
    scrollRect->SetOffset(std::clamp((contentTop - sectionTop) / scale, 0.f, scrollRect->MaxOffset()));
}
