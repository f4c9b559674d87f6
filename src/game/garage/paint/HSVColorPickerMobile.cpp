/*
 * Keeps the chosen colour as hue, saturation and value between 0 and 1 and paints the pictures it
 * is picked from. A wheel touch or a slider callback stores its part, updates what depends on it
 * and calls Preview, which tells the car through EventHandler. The saturation bar depends on hue
 * and value, so it is redrawn when they change, while the wheel and the other two bars are drawn
 * once in OnCreate. ApplyColor and ApplyDefaultColor put a colour into the player's record;
 * ResetColor announces the one already there.
 */
#include "game/garage/paint/HSVColorPickerMobile.h"

#include <numbers>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/SavedData.h"

namespace {

constexpr float kTurn = 2.f * std::numbers::pi_v<float>;
constexpr const char* kUnsetColor = "E0E0E0";

/// The angle of a point about the wheel's middle, as a fraction of a turn.
float HueAt(Vec2 point) {
    // atan2 gives -π to π, so the lower half is shifted by a full turn: the point (0, -1) gives
    // -π/2, becomes 3π/2 and returns 0.75.
    float angle = std::atan2(point.y, point.x);
    if (angle < 0.f) angle += kTurn;
    return angle / kTurn;
}

/// Both colour lists, long enough for the car in use, whose index this returns.
int PadToCurrentCar(PlayerData& player) {
    const int car = std::max(SavedData::Record().CurrentCar, 0);
    for (std::vector<std::string>* list : {&player.carColors, &player.carDefaultColors}) {
        // A list of two colours and car 3 grows to four entries; the two saved ones stay and the
        // new ones get kUnsetColor. Both lists are padded so that the returned index is valid in
        // either.
        if (std::ssize(*list) <= car) list->resize(car + 1, kUnsetColor);
    }
    return car;
}

std::shared_ptr<Texture> Show(const Ref<Picture>& picture, Image image) {
    auto texture = Texture::Create(std::move(image));
    if (picture) picture->sprite = Sprite(texture);
    return texture;
}

void Hide(const Ref<Picture>& picture, const std::shared_ptr<Texture>& texture) {
    // A picture that has meanwhile been given another sprite keeps it.
    if (picture && picture->sprite.texture == texture) picture->sprite = {};
}

}  // namespace

void HSVColorPickerMobile::OnCreate() {
    for (Slider* slider : {hueSlider.Get(), saturationSlider.Get(), valueSlider.Get()}) {
        if (slider) slider->Range(0.f, 1.f).wholeNumbers = false;
    }
    // The handlers are added after the ranges are set, so a value moved by the new range does not
    // reach them.
    if (hueSlider) hueSlider->onValueChanged.Add(*this, &HSVColorPickerMobile::OnHueChanged);
    if (saturationSlider) saturationSlider->onValueChanged.Add(*this, &HSVColorPickerMobile::OnSaturationChanged);
    if (valueSlider) valueSlider->onValueChanged.Add(*this, &HSVColorPickerMobile::OnValueChanged);
    DrawWheel();
    DrawHueBar();
    DrawValueBar();
    DrawSaturationBar();
    SyncSliders();
    PlaceDot();
}

void HSVColorPickerMobile::OnEnable() {
    SetActive(buyPopup, false);
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int car = PadToCurrentCar(*player);
    // A car whose saved colour differs from its factory one opens with the applied marker, others
    // with the Apply button.
    ShowApplied(player->carColors[car] != player->carDefaultColors[car]);
}

void HSVColorPickerMobile::OnDisable() {
    // However the player leaves the panel, the car goes back to its saved colour.
    if (SavedData::TryGetPlayerData()) ResetColor();
}

void HSVColorPickerMobile::OnUpdate() {
    // The dot's offset scales with the radius, so a wheel that gets its size later, or is resized,
    // needs the dot placed again.
    if (WheelRadius() != placedRadius) PlaceDot();
}

void HSVColorPickerMobile::OnDestroy() {
    for (Slider* slider : {hueSlider.Get(), saturationSlider.Get(), valueSlider.Get()}) {
        if (slider) slider->onValueChanged.Remove(*this);
    }
    Hide(wheelImage, wheelTexture);
    Hide(hueBackground, hueTexture);
    Hide(saturationBackground, saturationTexture);
    Hide(valueBackground, valueTexture);
    wheelTexture = hueTexture = saturationTexture = valueTexture = nullptr;
}

void HSVColorPickerMobile::OnWheelTouched(Vec2 screenPoint) {
    if (!wheelImage) return;
    const RectTransform& area = wheelImage->GetRect();
    const float radius = WheelRadius();
    if (!(radius > 0.f)) return;
    // An offset of (30, 40) on a radius of 100 becomes (0.3, 0.4), which is saturation 0.5 and a
    // hue of about 0.148.
    const Vec2 point = (area.ScreenToLocal(screenPoint) - area.LocalRect().Center()) / radius;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    hue = HueAt(point);
    // Past the rim the saturation stays at 1 while the hue still follows the finger.
    saturation = std::min(math::Length(point), 1.f);
    PlaceDot();
    SyncSliders();
    DrawSaturationBar();
    Preview();
    ShowApplied(false);
}

void HSVColorPickerMobile::ApplyColor() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int car = PadToCurrentCar(*player);
    player->carColors[car] = CurrentColor().ToHex();
    EventHandler::OnColorApplied.Raise("#" + player->carColors[car]);
    ShowApplied(true);
}

void HSVColorPickerMobile::ResetColor() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int car = PadToCurrentCar(*player);
    EventHandler::OnColorApplied.Raise("#" + player->carColors[car]);
    ShowApplied(false);
}

void HSVColorPickerMobile::ApplyDefaultColor() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    ShowApplied(false);
    saturation = 0.f;
    PlaceDot();
    Preview();
    value = 1.f;
    DrawSaturationBar();
    Preview();
    SyncSliders();
    const int car = PadToCurrentCar(*player);
    player->carColors[car] = player->carDefaultColors[car];
    // Raised last, because the previews above have painted the car with the controls' colour and
    // this has to win.
    EventHandler::OnColorApplied.Raise("#" + player->carColors[car]);
}

void HSVColorPickerMobile::OnHueChanged(float newValue) {
    hue = math::Clamp01(newValue);
    PlaceDot();
    DrawSaturationBar();
    Preview();
}

void HSVColorPickerMobile::OnSaturationChanged(float newValue) {
    saturation = math::Clamp01(newValue);
    PlaceDot();
    Preview();
}

void HSVColorPickerMobile::OnValueChanged(float newValue) {
    value = math::Clamp01(newValue);
    // The dot stays where it is, since its place depends on hue and saturation alone.
    DrawSaturationBar();
    Preview();
}

void HSVColorPickerMobile::DrawWheel() {
    const int size = std::max(wheelSize, 1);
    const float half = static_cast<float>(size) / 2.f;
    Image image(size, size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // With a size of 128, column 0 maps to -1, column 64 to 0 and column 127 to about
            // 0.98; corners beyond distance 1 are left clear.
            const Vec2 point{(static_cast<float>(column) - half) / half, (static_cast<float>(row) - half) / half};
            const float distance = math::Length(point);
            const Color color = distance > 1.f ? Color::Clear() : Color::FromHsv(HueAt(point), distance, 1.f);
            // Rows of the image run downwards, the wheel's upwards.
            image.At(column, size - 1 - row) = Pixel::From(color);
        }
    }
    wheelTexture = Show(wheelImage, std::move(image));
}

void HSVColorPickerMobile::DrawHueBar() {
    // At least two pixels, because the loop divides by width - 1; with 128, the last pixel is 127
    // / 127 and shows the full end of the range.
    const int width = std::max(barWidth, 2);
    Image image(width, 1);
    for (int i = 0; i < width; ++i) {
        image.At(i, 0) = Pixel::From(Color::FromHsv(static_cast<float>(i) / static_cast<float>(width - 1), 1.f, 1.f));
    }
    hueTexture = Show(hueBackground, std::move(image));
}

void HSVColorPickerMobile::DrawValueBar() {
    const int width = std::max(barWidth, 2);
    Image image(width, 1);
    for (int i = 0; i < width; ++i) image.At(i, 0) = Pixel::From(Color::Gray(static_cast<float>(i) / (width - 1)));
    valueTexture = Show(valueBackground, std::move(image));
}

void HSVColorPickerMobile::DrawSaturationBar() {
    const int width = std::max(barWidth, 2);
    Image row(width, 1);
    for (int i = 0; i < width; ++i) {
        row.At(i, 0) = Pixel::From(Color::FromHsv(hue, static_cast<float>(i) / static_cast<float>(width - 1), value));
    }
    // Later calls refill the existing texture, so the picture keeps its sprite while a finger
    // drags.
    if (saturationTexture) return saturationTexture->SetImage(std::move(row));
    saturationTexture = Show(saturationBackground, std::move(row));
}

float HSVColorPickerMobile::WheelRadius() const {
    const RectTransform* area = wheelImage ? &wheelImage->GetRect() : Get<RectTransform>();
    if (!area) return 0.f;
    return std::min(area->Size().x, area->Size().y) / 2.f;
}

void HSVColorPickerMobile::PlaceDot() {
    if (!wheelDot) return;
    const float radius = placedRadius = WheelRadius();
    const float angle = kTurn * hue;
    // The reverse of HueAt: hue 0.25 and saturation 0.5 on a radius of 100 put the dot at (0, 50).
    RectTransform::Of(*wheelDot).anchoredPosition = Vec2(std::cos(angle), std::sin(angle)) * saturation * radius;
}

void HSVColorPickerMobile::SyncSliders() {
    // Notifying here would run the slider handlers and preview the same change again.
    if (hueSlider) hueSlider->SetValueWithoutNotify(hue);
    if (saturationSlider) saturationSlider->SetValueWithoutNotify(saturation);
    if (valueSlider) valueSlider->SetValueWithoutNotify(value);
}

void HSVColorPickerMobile::Preview() {
    const Color color = CurrentColor();
    EventHandler::OnColorPreview.Raise("#" + color.ToHex());
    if (onColorChanged) onColorChanged(color);
}

void HSVColorPickerMobile::ShowApplied(bool applied) {
    SetActive(applyButton, !applied);
    SetActive(applyedButton, applied);
}

void ColorWheelTouch::OnPointerDown(const PointerEvent& event) {
    if (picker) picker->OnWheelTouched(event.position);
}

void ColorWheelTouch::OnDrag(const PointerEvent& event) {
    if (picker) picker->OnWheelTouched(event.position);
}
