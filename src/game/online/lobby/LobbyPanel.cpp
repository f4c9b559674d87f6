/*
 * Fills the waiting room from the room's properties and runs a countdown to an end time that is
 * itself a room property, given on the server clock. StartGameWithTimer writes that time, and
 * FollowEndTime picks it up there, on a property change and when the panel opens, so a late member
 * joins the same countdown. When it runs out, StartGame is called on each device that was
 * counting, and the master's call loads the map.
 */
#include "game/online/lobby/LobbyPanel.h"

#include "engine/math/Scalar.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/language/LocalizationManager.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/lobby/RoomCreator.h"

namespace {

constexpr double kCountdown = 5;   ///< s
constexpr double kBannerTime = 3;  ///< s

struct MapEntry {
    std::string_view name;
    const char* english;
    const char* arabic;
    size_t picture;
};

// `name` has to equal the map name stored in the room's properties, and `picture` is an index into
// mapSprites. Roleplay shares picture 3 with City.
constexpr MapEntry kMaps[] = {
    {"AlFurousiya", "Al Furousiya", "الفروسية", 0},
    {"Baramel", "Al Baramel", "غروب البراميل", 1},
    {"OthaimAlSali", "Othaim AlSali", "عثيم السلي", 2},
    {"City", "City", "المملكة", 3},
    {"Binban", "Binban", "بنبان", 4},
    {"Roleplay", "Roleplay", "محاكاة الواقع", 3},
};

rooms::Client& Client() {
    return rooms::Client::Get();
}

}  // namespace

void LobbyPanel::StartGameWithTimer() {
    const rooms::Table change{{MultiplayerManager::PROP_END_TIME, Client().ServerTime() + kCountdown}};
    // The countdown starts here only if the request was accepted. Following the same end time
    // twice does no harm, since FollowEndTime replaces the running countdown.
    if (Client().SetRoomProperties(change)) FollowEndTime(change);
}

void LobbyPanel::BTN_CopyRoomCode() const {
    if (roomPassword.empty()) return Log::Info("Room password is Empty!!");
    platform::SetClipboard(roomPassword);
}

void LobbyPanel::StartGame() {
    if (Client().IsMaster()) LobbyManager::LoadRoomMap();
}

void LobbyPanel::OnEnable() {
    const rooms::Room* room = Client().CurrentRoom();
    if (!room) return;
    if (auto* topBar = TopBarHUD::I()) topBar->HideHUD();
    // These events belong to the class RoomCreator and not to one panel, so OnDisable has to take
    // the handlers off again.
    RoomCreator::onPlayerEnter.Add(*this, &LobbyPanel::PlayerEnter);
    RoomCreator::onPlayerExit.Add(*this, [this](rooms::Player&) { UpdateCount(); });
    UpdateCount();

    const auto* code = room->Property<std::string>(rooms::kCodeProperty);
    roomPassword = code ? *code : "";
    roomCodeText->SetText(roomPassword);
    // A public room carries an empty code, which hides the box.
    SetActive(roomCodeBox, !roomPassword.empty());
    SetActive(newPlayerEnterMsg, false);
    SetActive(startButton, Client().IsMaster());
    if (const auto* map = room->Property<std::string>(MultiplayerManager::PROP_MAP_NAME)) ShowMap(*map);
    timerTxtText->SetText("");
    FollowEndTime(room->properties);
}

void LobbyPanel::OnDisable() {
    if (auto* topBar = TopBarHUD::I()) topBar->ShowHUD();
    RoomCreator::onPlayerEnter.Remove(*this);
    RoomCreator::onPlayerExit.Remove(*this);
}

void LobbyPanel::OnRoomPropertiesChanged(const rooms::Table& changes) {
    FollowEndTime(changes);
}

void LobbyPanel::OnMasterChanged(rooms::Player&) {
    SetActive(startButton, Client().IsMaster());
}

void LobbyPanel::PlayerEnter(rooms::Player& player) {
    UpdateCount();
    // The earlier banner is stopped first; its pending hide would otherwise cut the new one short.
    playerMsgRoutine.Stop();
    playerMsgRoutine = Start(Announce(player.nickname));
}

void LobbyPanel::UpdateCount() {
    const rooms::Room* room = Client().CurrentRoom();
    if (room) playerCountText->SetText(fmt::format("{}/{}", room->PlayerCount(), room->capacity));
}

void LobbyPanel::ShowMap(const std::string& mapName) {
    const auto* map = std::ranges::find(kMaps, mapName, &MapEntry::name);
    if (map == std::end(kMaps)) return Log::Error("[LobbyPanel] The room names an unknown map.");
    mapNameText->SetText(LocalizationManager::PrefersEnglish() ? map->english : map->arabic);
    if (map->picture < mapSprites.size()) mapImage->sprite = mapSprites[map->picture];
}

void LobbyPanel::FollowEndTime(const rooms::Table& properties) {
    const auto* endTime = rooms::Find<double>(properties, MultiplayerManager::PROP_END_TIME);
    // An infinite end time would never run out, and neither it nor a NaN can be rounded to whole
    // seconds.
    if (!endTime || !std::isfinite(*endTime)) return;
    timerRoutine.Stop();
    timerRoutine = Start(CountDown(*endTime));
}

Routine LobbyPanel::CountDown(double endTime) {
    // The margin keeps rounding from showing a sixth second at the very start.
    constexpr double kMargin = 1e-6;
    const auto secondsLeft = [endTime] {
        // Rounding up shows 5 while 4.2 s are left. From the end time on, zero stays for about
        // another second, as -0.3 still rounds up to 0; the loop ends once -1 is reached. A member
        // who arrives later than that skips the loop and goes straight to StartGame.
        return math::RoundToInt(std::ceil(endTime - Client().ServerTime() - kMargin));
    };
    while (secondsLeft() >= 0) {
        timerTxtText->SetText(std::to_string(secondsLeft()));
        co_await NextFrame();
    }
    StartGame();
}

// The nickname is taken by value because the routine is still running after the caller's string
// may have gone.
Routine LobbyPanel::Announce(std::string nickname) {
    newPlayerName->SetText(nickname);
    SetActive(newPlayerEnterMsg, true);
    co_await RealSeconds(kBannerTime);
    SetActive(newPlayerEnterMsg, false);
}
