/*
 * Draws a colour field into a texture once, on creation, then turns screen points into hue and
 * saturation. PickAt and SetColor both change the stored colour, move the marker and then raise
 * the event, so listeners see the marker already in place. The late update moves the marker again
 * when the area's size changes.
 */
#include "game/garage/customdecals/SimpleHSVWheelPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

const RectTransform* SimpleHSVWheelPicker::Area() const {
    if (wheelImage) return &wheelImage->GetRect();
    return GetObject().Get<RectTransform>();
}

void SimpleHSVWheelPicker::OnCreate() {
    if (wheelImage) {
        // At least two pixels, since the loops divide by size - 1.
        const int size = std::max(wheelSize, 2);
        Image picture(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float across = static_cast<float>(x) / static_cast<float>(size - 1);
                // Row 0 gets full saturation: with size 128, y = 0 gives 127/127 = 1 and y = 127
                // gives 0.
                const float up = static_cast<float>(size - 1 - y) / static_cast<float>(size - 1);
                picture.At(x, y) = Pixel::From(Color::FromHsv(across, up, value));
            }
        }
        field = Texture::Create(std::move(picture));
        wheelImage->sprite = Sprite(field, "colour field");
    }
    PlaceMarker();
    Report();
}

void SimpleHSVWheelPicker::OnLateUpdate() {
    if (const RectTransform* area = Area(); area && area->Size() != placedFor) PlaceMarker();
}

void SimpleHSVWheelPicker::PickAt(Vec2 screenPoint) {
    const RectTransform* area = Area();
    if (!area) return;
    const Rect box = area->LocalRect();
    // Written as a negation so that a NaN size is refused too, before the divisions below.
    if (!(box.width > 0.f) || !(box.height > 0.f)) return;
    const Vec2 local = area->ScreenToLocal(screenPoint);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    hue = std::clamp((local.x - box.x) / box.width, 0.f, 1.f);
    saturation = std::clamp((local.y - box.y) / box.height, 0.f, 1.f);
    PlaceMarker();
    Report();
}

// Raises the event for a colour set from code as well, so a listener that calls this again would
// recurse.
void SimpleHSVWheelPicker::SetColor(const Color& color) {
    const Hsv hsv = color.ToHsv();
    hue = hsv.h;
    saturation = hsv.s;
    value = hsv.v;
    PlaceMarker();
    Report();
}

void SimpleHSVWheelPicker::PlaceMarker() {
    const RectTransform* area = Area();
    if (!wheelDot || !area) return;
    const Rect box = area->LocalRect();
    placedFor = area->Size();
    RectTransform::Of(*wheelDot).anchoredPosition = {box.x + box.width * std::clamp(hue, 0.f, 1.f),
                                                     box.y + box.height * std::clamp(saturation, 0.f, 1.f)};
}
