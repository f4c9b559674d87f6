/*
 * Finds the object's rectangle on first use and keeps the reference for later calls.
 */
#include "engine/ui/UiComponent.h"

RectTransform& UiComponent::GetRect() const {
    if (!rect) rect = RectTransform::Of(GetObject());
    return *rect;
}
