/*
 * Puts together the minimap and its markers. The controller sits on the frame and gets the masked
 * disc as its map, a layer in that disc for the icons, and the settings for its road picture.
 * Stations, speed cameras and cars are not drawn here: each gets a component that marks it as
 * something to track.
 */
#include "content/screens/drive/MiniMap.h"

#include "content/maps/MapLayout.h"
#include "content/screens/drive/HudStyle.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapEnterExitBridge.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/driverview/minimap/PlayerMiniMapRegister.h"

namespace {

constexpr Color kLand = Color::Hex(0xCDB183);
constexpr float kRange = 170.f;  ///< m
/// The road picture reaches half a map beyond the rim, so that it is drawn again about every 85 m of the drive; its
/// pixels stay 1.3 m wide.
constexpr float kPictureReach = 1.5f;
// The picture spans 2 * 1.5 * 170 = 510 m, and 510 / 384 gives the 1.3 m per pixel.
constexpr int kPictureSize = 384;

constexpr int kBadgeSize = 64;

/// A disc with a dark rim, which stands out on road and sand alike.
Painter& PaintDisc(Painter& painter, Color color) {
    const Vec2 middle(kBadgeSize / 2.f);
    return painter.Circle(middle, 31.f).Fill(theme::kBackdrop).Circle(middle, 25.f).Fill(color);
}

Image PaintDot() {
    Painter painter(kBadgeSize, kBadgeSize);
    return PaintDisc(painter, theme::kWhite).ToImage();
}

Image PaintFuelBadge() {
    Painter painter(kBadgeSize, kBadgeSize);
    // A drop: from the tip at (32, 13) down the right side to (44, 37), round the bottom on a
    // circle of radius 12 to (20, 37), and back up to the tip.
    PaintDisc(painter, theme::kGood).MoveTo({32, 13}).CurveTo({38, 23}, {44, 29}, {44, 37}).Arc({32, 37}, 12, 0, 180);
    return painter.CurveTo({20, 29}, {26, 23}, {32, 13}).Fill(theme::kBackdrop).ToImage();
}

}  // namespace

MiniMapController& BuildMiniMap(Object& hud, const MapLayout& map) {
    auto& frame = ui::Stack(hud).Named("Minimap").Size(hud::kMiniMapSize).At(Anchor::TopLeft, Vec2(hud::kEdge));
    auto& disc = ui::Shape(frame, kLand, Picture::kRound).Stretch();
    // Half the size as corner radius makes the mask a circle, which clips the map and the icons
    // inside the disc.
    disc.GetObject().Add<Mask>().cornerRadius = hud::kMiniMapSize / 2.f;

    auto& minimap = frame.GetObject().Add<MiniMapController>();
    minimap.mapRect = disc.GetRect();
    minimap.iconsRoot = ui::Stack(disc).Named("Icons").Size(hud::kMiniMapSize).GetRect();
    // The rim and the player's arrow belong to the frame, so the mask does not cut them.
    ui::Shape(frame, theme::kClear, Picture::kRound).Border(theme::kPanel, 6.f).Stretch(-2.f);
    // The larger arrow in the panel colour lies under the player's and shows as its outline.
    ui::Icon(frame, "navigation", 46.f, theme::kPanel).At(Anchor::Center);
    minimap.playerIcon = ui::Icon(frame, "navigation", 34.f).At(Anchor::Center);
    minimap.playerIconColor = theme::kAccent;
    minimap.worldRange = kRange;
    minimap.rotationSmoothing = 5.f;
    minimap.borderPadding = 20.f;
    minimap.defaultIcon = Texture::Lazy(PaintDot, {.mipmaps = true});
    minimap.allowAutoCreateEnvCamera = true;
    minimap.envLayers = Layer::Road;
    minimap.rtSize = kPictureSize;
    minimap.pictureReach = kPictureReach;

    const Sprite fuelBadge = Texture::Lazy(PaintFuelBadge, {.mipmaps = true});
    for (const auto& station : map.fuelStations) {
        station.fuelArea->Add<MiniMapTrackable>().appearance = {.Icon = fuelBadge, .Size = 32.f};
    }
    // The cameras set only a size, no picture of their own.
    for (const auto& camera : map.speedCameras) camera.head->Add<MiniMapTrackable>().SetSize(14.f);
    return minimap;
}

// Call it once per car, since each call adds the components.
void FitMiniMapMarker(Object& car) {
    car.Add<MiniMapTrackable>().SetSize(26.f);
    car.Add<PlayerMiniMapRegister>();
    car.Add<MiniMapEnterExitBridge>().carIcon = ParkedCarIcon();
}

Sprite ParkedCarIcon() {
    return Sprite::Icon("directions_car");
}
