#include "content/screens/drive/MiniMap.h"

#include "content/maps/MapLayout.h"
#include "content/screens/drive/HudStyle.h"
#include "engine/ui/Mask.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapEnterExitBridge.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/driverview/minimap/PlayerMiniMapRegister.h"

namespace {

constexpr Color kLand = Color::Hex(0xC9A877, 0.88f);
constexpr float kRange = 170.f;  ///< m
constexpr int kPictureSize = 256;

void Mark(Object& place, std::string icon, Color color, float size) {
    place.Add<MiniMapTrackable>().appearance = {Sprite::Icon(std::move(icon)), false, color, size};
}

}  // namespace

MiniMapController& BuildMiniMap(Object& hud, const MapLayout& map) {
    auto& frame = ui::Stack(hud).Named("Minimap").Size(hud::kMiniMapSize).At(Anchor::TopLeft, Vec2(hud::kEdge));
    auto& disc = ui::Shape(frame, kLand, Picture::kRound).Stretch();
    disc.GetObject().Add<Mask>().cornerRadius = hud::kMiniMapSize / 2.f;

    auto& minimap = frame.GetObject().Add<MiniMapController>();
    minimap.mapRect = disc.GetRect();
    minimap.iconsRoot = ui::Stack(disc).Named("Icons").Size(hud::kMiniMapSize).GetRect();
    ui::Shape(frame, theme::kClear, Picture::kRound).Border(theme::kPanel, 6.f).Stretch(-2.f);
    ui::Icon(frame, "navigation", 46.f, theme::kPanel).At(Anchor::Center);
    minimap.playerIcon = ui::Icon(frame, "navigation", 34.f).At(Anchor::Center);
    minimap.playerIconColor = theme::kAccent;
    minimap.worldRange = kRange;
    minimap.rotationSmoothing = 5.f;
    minimap.borderPadding = 20.f;
    minimap.defaultIcon = Sprite::Icon("circle");
    minimap.allowAutoCreateEnvCamera = true;
    minimap.envLayers = Layer::Road;
    minimap.rtSize = kPictureSize;

    for (const auto& station : map.fuelStations) Mark(*station.fuelArea, "local_gas_station", theme::kGood, 30.f);
    for (const auto& camera : map.speedCameras) Mark(*camera.head, "photo_camera", theme::kText, 22.f);
    return minimap;
}

void FitMiniMapMarker(Object& car) {
    car.Add<MiniMapTrackable>().SetSize(22.f);
    car.Add<PlayerMiniMapRegister>();
    car.Add<MiniMapEnterExitBridge>().carIcon = Sprite::Icon("directions_car");
}
