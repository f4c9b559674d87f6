/*
 * Builds the instruments along the lower edge of the screen and the row of buttons below the
 * minimap, all in their idle state. Nothing here moves them: the moving parts carry names by which
 * the HUD components find them, so renaming an object cuts its gauge off. The public functions do
 * not depend on each other's results. Within the dial, the face and the needle's mount both derive
 * from the same sweep and must change together.
 */
#include "content/screens/drive/Instruments.h"

#include "content/screens/drive/HudStyle.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "game/driverview/hud/Speedometer.h"

namespace {

constexpr float kDialSize = 264.f;
constexpr Vec2 kDialInset{408.f, 40.f};
constexpr Vec2 kChassisInset{448.f, 48.f};
constexpr Vec2 kLightsInset{theme::kMargin, 248.f};
constexpr int kFacePixels = 512;
constexpr int kTicksPerDivision = 4;
constexpr float kSteeringTravel = 44.f;
constexpr Vec2 kWheelBarSize{9.f, 40.f};
constexpr Color kTrack = theme::kWhite.WithAlpha(0.16f);

// Angles run clockwise from the right, so -90 is the top and the scale spreads evenly about it.
// With the defaults it starts at -90 - 130 = -220, turns red at -220 + 208 = -12 and ends at 40.
// That gives 10 * 4 + 1 = 41 ticks; every fourth is long, and those from tick 32 on are red. At
// least one division is needed, because each share is divided by the tick count.
Image PaintFace(const DialScale& scale) {
    constexpr float kRadius = kFacePixels / 2.f;
    Painter painter(kFacePixels, kFacePixels);
    painter.Translate(Vec2(kRadius));
    const float start = -90.f - scale.sweep / 2.f;
    const float red = start + scale.sweep * scale.redFrom;
    painter.Arc({}, kRadius - 16.f, start, red).Stroke(theme::kText.WithAlpha(0.8f), 4.f);
    // The radius is 3 less because the stroke is 6 wider, so both arcs end at 242 on the outside.
    if (scale.redFrom < 1.f) painter.Arc({}, kRadius - 19.f, red, start + scale.sweep).Stroke(theme::kBad, 10.f);

    const int ticks = scale.divisions * kTicksPerDivision;
    for (int tick = 0; tick <= ticks; ++tick) {
        const float share = static_cast<float>(tick) / static_cast<float>(ticks);
        const bool major = tick % kTicksPerDivision == 0;
        const Color color = scale.redFrom < 1.f && share >= scale.redFrom ? theme::kBad : theme::kText;
        painter.Push().Rotate(start + scale.sweep * share);
        painter.Line({kRadius - 16.f, 0.f}, {kRadius - (major ? 52.f : 36.f), 0.f});
        painter.Stroke(color.WithAlpha(major ? 1.f : 0.5f), major ? 6.f : 3.f).Pop();
    }
    return painter.ToImage();
}

/// The needle hangs down at no turn. Its mount turns the whole sweep so that it is even about the top.
void BuildNeedle(Object& dial, float sweep) {
    Object& mount = ui::Group(dial, "Needle Mount");
    // The base angle cancels out against the pivot's: at a sweep of 260 the needle rests at 130 -
    // 180 = -50, which is 50 degrees from straight down, where the scale of the face starts.
    mount.SetLocalAngles({0.f, 0.f, sweep / 2.f - 180.f - Speedometer::NeedleBaseAngle});
    Object& pivot = ui::Group(mount, "ibreRoot");
    pivot.SetLocalAngles({0.f, 0.f, Speedometer::NeedleBaseAngle});
    ui::Shape(pivot, theme::kAccent, Picture::kRound)
        .Glow(theme::kAccent.WithAlpha(0.6f), 10.f)
        .Named("ibre")
        .Size(7.f, 50.f)
        .At(Anchor::Bottom, {0.f, 4.f});
}

void BuildReadout(Object& dial) {
    ui::Title(dial, "0")
        .FontSize(104.f)
        .Centered()
        .Named("speedText")
        .Size(160.f, 112.f)
        .At(Anchor::Center, {0.f, 16.f});
    ui::Note(dial)
        .Centered()
        .Tint(theme::kText.WithAlpha(0.7f))
        .Named("speedUnitText")
        .Width(120.f)
        .At(Anchor::Center, {0.f, -44.f});
    ui::Title(dial, "N")
        .FontSize(56.f)
        .Tint(theme::kAccent)
        .Centered()
        .Named("gearText")
        .Size(64.f)
        .At(Anchor::Bottom, {0.f, 8.f});
}

void BuildPedalBars(Object& dial) {
    auto& bars = ui::Row(dial, 5.f).At(Anchor::BottomLeft, {-32.f, 8.f});
    const std::pair<const char*, Color> pedals[] = {
        {"clutch", theme::kMuted}, {"brake", theme::kBad}, {"gas", theme::kGood}};
    for (const auto& [name, color] : pedals) {
        auto& track = ui::Shape(bars, hud::kGlass, Picture::kRound).Size(Speedometer::kBarWidth, Speedometer::BarMax);
        // Starts empty and is anchored to the bottom, so that it fills upwards. The name belongs
        // to the filling, not to its track.
        ui::Shape(track, color, Picture::kRound).Named(name).Size(0.f).At(Anchor::Bottom);
    }
}

/// The indicator is moved against the steering and far, so its track is upside down and scaled.
void BuildSteeringIndicator(Object& dial) {
    // Turns an offset of `SteeringOffset` into 44 units on the screen. The track is 2 * 44 + 20 =
    // 108 wide, so the knob, 20 wide, just reaches its ends.
    constexpr float kScale = kSteeringTravel / Speedometer::SteeringOffset;
    auto& track = ui::Shape(dial, hud::kGlass, Picture::kRound)
                      .Size(2.f * kSteeringTravel + 20.f, 8.f)
                      .At(Anchor::Bottom, {0.f, -18.f});
    Object& travel = ui::Group(track, "Travel");
    travel.SetLocalAngles({0.f, 0.f, 180.f});
    travel.SetLocalScale(Vec3(kScale));
    // Divided by the scale, so that the knob still appears 20 by 8.
    ui::Shape(travel, theme::kText, Picture::kRound)
        .Named("wheel")
        .Size(20.f / kScale, 8.f / kScale)
        .At(Anchor::Center);
}

/// A lamp takes a flat colour, so its lettering is part of the picture.
Sprite Lettering(std::string text) {
    // The picture is painted later, so the text is captured by value.
    return Texture::Lazy(
        [text] { return Painter(112, 64).Text(text, {0.f, 4.f, 112.f, 56.f}, theme::kWhite).ToImage(); });
}

void BuildSigns(Object& panel) {
    auto& signs = ui::Row(panel, 4.f)
                      .Justify(Align::Center)
                      .Height(40.f)
                      .Background(theme::kPanel.WithAlpha(0.7f), Picture::kRound)
                      .BlocksPointer(false);
    for (const auto& [name, text] : {std::pair("absSign", "ABS"), {"asrSign", "ASR"}, {"espSign", "ESP"}}) {
        ui::Picture(signs, Lettering(text)).Tint(Speedometer::Inactive).Named(name).Size(49.f, 28.f);
    }
    ui::Icon(signs, "alt_route", 28.f, Speedometer::Inactive).Named("wheelSign");
    ui::Icon(signs, "local_parking", 28.f, Speedometer::Inactive).Named("handBrake");
}

// The filling starts empty through its y scale, not its size. With the pivot at the bottom it
// grows upwards, and fills the track at a scale of 1.
void BuildWheelBar(Object& row, std::string name, Color color) {
    auto& track = ui::Shape(row, kTrack, 3.f).Size(kWheelBarSize.x, kWheelBarSize.y);
    ui::Shape(track, color, 3.f)
        .Named(std::move(name))
        .Stretch()
        .Pivot(Anchor::Bottom)
        .GetObject()
        .SetLocalScale({1.f, 0.f, 1.f});
}

// Each row mirrors the car: brake, gas, share, gas, brake. The names are put together from axle,
// side and pedal, such as "flbrake" or "rrgas". The axle is a std::string because two literals
// cannot be added.
void BuildTractionPanel(Object& parent) {
    auto& panel = ui::Column(parent, 8.f).Named("traction");
    for (const auto& [axle, share] : {std::pair<std::string, std::string>("f", "frontShare"), {"r", "rearShare"}}) {
        auto& row = ui::Row(panel, 3.f);
        BuildWheelBar(row, axle + "lbrake", theme::kBad);
        BuildWheelBar(row, axle + "lgas", theme::kAccent);
        ui::Note(row).Centered().Tint(theme::kText.WithAlpha(0.7f)).Named(share).Width(48.f);
        BuildWheelBar(row, axle + "rgas", theme::kAccent);
        BuildWheelBar(row, axle + "rbrake", theme::kBad);
    }
}

// One row per axle, with the names "flsusp", "frsusp", "rlsusp" and "rrsusp".
void BuildSuspensionPanel(Object& parent) {
    auto& panel = ui::Column(parent, 8.f).Named("suspension");
    for (const std::string axle : {"f", "r"}) {
        auto& row = ui::Row(panel, 8.f);
        BuildWheelBar(row, axle + "lsusp", theme::kGood);
        BuildWheelBar(row, axle + "rsusp", theme::kGood);
    }
}

}  // namespace

// The cluster is anchored at its bottom, so the dial stays in place while gauges added to the
// returned column push the top upwards.
Box& hud::BuildSpeedometer(Object& parent, const DialScale& scale) {
    auto& cluster = ui::Column(parent, 8.f).Width(kDialSize).At(Anchor::BottomRight, kDialInset);
    auto& gauges = ui::Column(cluster, 8.f).Named("Gauges");
    auto& panel = ui::Column(cluster, 8.f).Named("kadran");
    BuildSigns(panel);

    auto& dial = ui::Shape(panel, theme::kPanel.WithAlpha(0.7f), Picture::kRound).Size(kDialSize);
    // Captured by value: by the time the face is painted, `scale` may be gone, as it can be the
    // temporary of the default argument.
    ui::Picture(dial, Texture::Lazy([scale] { return PaintFace(scale); }, {.mipmaps = true})).Stretch();
    BuildNeedle(dial, scale.sweep);
    BuildReadout(dial);
    BuildPedalBars(dial);
    BuildSteeringIndicator(dial);
    return gauges;
}

void hud::BuildChassisPanels(Object& parent) {
    auto& card = ui::Row(parent, 20.f).Pad({16.f, 12.f}).Background(kGlass, 16.f).BlocksPointer(false);
    card.At(Anchor::BottomLeft, kChassisInset);
    BuildTractionPanel(card);
    BuildSuspensionPanel(card);
}

void hud::BuildLightButtons(Object& parent) {
    auto& row = ui::Row(parent, 8.f).At(Anchor::BottomLeft, kLightsInset);
    const std::pair<const char*, const char*> buttons[] = {{"LeftBlinker - Button", "turn_left"},
                                                           {"Light - Button", "highlight"},
                                                           {"Hazard - Button", "warning_amber"},
                                                           {"RightBlinker - Button", "turn_right"}};
    for (const auto& [name, icon] : buttons) {
        // Seldom used, so they stay in the background.
        RoundButton(row, icon)
            .Named(name)
            .Colors(kGlass.WithAlpha(0.25f), theme::kText.WithAlpha(0.8f))
            .background->Border(theme::kClear);
    }
}

// The row starts 32 + 280 = 312 and a gap below the top edge, clear of the minimap. The respawn
// button is disabled at first.
Box& hud::BuildCarActions(Object& parent) {
    auto& row =
        ui::Row(parent, 8.f).Named("Car Actions").At(Anchor::TopLeft, {kEdge, kEdge + kMiniMapSize + theme::kGap});
    RoundButton(row, "restart_alt").Named("Respawn - Button").Disabled();
    return row;
}
