/*
 * Fills one row of the member list and carries out its kick and leave actions. The level and the
 * flag come from the player's properties, where TryGetInt accepts several number types as well as
 * text and yields nothing for a value it cannot read.
 */
#include "game/online/lobby/PlayerItem.h"

#include "engine/core/Format.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/social/countries/CountryDataHandler.h"

namespace {

template <class Number>
Number ClampToInt(Number value) {
    return std::clamp<Number>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace

void PlayerItem::SetPlayerInfo(rooms::Player& player, bool isThisPlayerMaster, bool localIsMaster) {
    playerRef = player;
    playerNameText->SetText(player.nickname.empty() ? fmt::format("Player {}", player.actor) : player.nickname);
    SetActive(crown, isThisPlayerMaster);
    // Without a readable level the label keeps the text it had.
    if (const auto level = TryGetInt(player, MultiplayerManager::PROP_LEVEL))
        playerLvlText->SetText(std::to_string(*level));
    // A missing flag is looked up as -1, and the picture is switched off when no sprite comes
    // back.
    flagImage->sprite =
        CountryDataHandler::GetCountryFlagByIndex(TryGetInt(player, MultiplayerManager::PROP_FLAG).value_or(-1));
    flagImage->SetEnabled(static_cast<bool>(flagImage->sprite));
    leaveButton->SetVisible(player.isLocal);
    kickButton->SetVisible(localIsMaster && !player.isLocal);
    // Clearing first keeps a row that is filled again from kicking twice on one click.
    kickButton->onClick.Clear();
    kickButton->onClick.Add(*this, &PlayerItem::KickPlayer);
}

void PlayerItem::KickPlayer() const {
    if (playerRef && rooms::Client::Get().Kick(*playerRef)) Log::Info("Kicked player: {}", playerRef->nickname);
}

void PlayerItem::LeaveRoom() {
    auto* lobby = scene::Find<LobbyManager>();
    if (rooms::Client::Get().InRoom()) LobbyManager::ShowWaitPopup("Leaving Room...");
    // With a LobbyManager in the scene the leaving is its task; without one, only the event that
    // asks for the multiplayer panel is raised.
    if (lobby) return lobby->LeaveRoom();
    EventHandler::OnShowMultiplayerPanel.Raise();
}

std::optional<int> PlayerItem::TryGetInt(const rooms::Value& value) {
    // Infinities and NaN are refused before any rounding, since they have no integer value.
    if (!value.IsFinite()) return std::nullopt;
    if (const auto* number = value.As<int32_t>()) return *number;
    if (const auto* number = value.As<int64_t>()) return static_cast<int>(ClampToInt(*number));
    if (const auto* number = value.As<float>()) return math::RoundToInt(*number);
    // The clamp comes before the narrowing, because a double such as 1e300 lies outside the range
    // of float.
    if (const auto* number = value.As<double>()) return math::RoundToInt(static_cast<float>(ClampToInt(*number)));
    if (const auto* text = value.As<std::string>()) return Format::ParseInt(*text);
    return std::nullopt;
}

std::optional<int> PlayerItem::TryGetInt(const rooms::Player& player, std::string_view property) {
    const auto found = player.properties.find(property);
    return found == player.properties.end() ? std::nullopt : TryGetInt(found->second);
}
