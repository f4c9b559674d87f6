#pragma once

#include "engine/scene/Component.h"

class ScrollView;

/// The category tabs of the rims panel, which scroll the list to their section.
class RimScroller : public Component {
public:
    Ref<ScrollView> scrollRect;
    Ref<Object> blackRimSection;
    Ref<Object> manufactureSection;
    Ref<Object> customSection;

    void MoveToBlackRim() { ScrollTo(blackRimSection); }
    void MoveToManufacture() { ScrollTo(manufactureSection); }
    void MoveToCustom() { ScrollTo(customSection); }

private:
    void ScrollTo(Object* section);
};
