/*
 * Shows one player's name, score and kick button, and keeps them current from the room's
 * callbacks. SetPlayerInfo binds the row to its player, and the refreshes read from that player
 * and do nothing without one. UpdateScore instead writes a number that the caller already has.
 */
#include "game/online/players/PlayerNameInGame.h"

#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/online/players/GameplayPlayerList.h"

namespace {

bool IsBlank(std::string_view text) {
    return Text::Trim(text).empty();
}

/// How a value that another player set reads: numbers in decimal and texts as they are; anything else as no score.
std::string TextForm(const rooms::Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) return held;
            // Widened to int so that a byte is written as a number: 7 gives "7".
            if constexpr (std::is_same_v<T, std::uint8_t>) return std::to_string(int{held});
            // A bool counts as arithmetic in C++, so it is excluded by name and falls through to
            // "0".
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return fmt::format("{}", held);
            return "0";
        },
        value.data);
}

}  // namespace

void PlayerNameInGame::SetPlayerInfo(rooms::Player& player, bool isThisPlayerMaster, bool localIsMaster) {
    // Set before the refreshes, which read the player from it.
    playerRef = player;
    RefreshName(isThisPlayerMaster);
    RefreshScore();
    const bool allowKick = localIsMaster && !player.isLocal;
    if (!kickButton) return;
    kickButton->SetVisible(allowKick);
    // Cleared even when no kick is allowed, so a row that is filled again keeps no earlier
    // handler.
    kickButton->onClick.Clear();
    if (allowKick) kickButton->onClick.Add(*this, &PlayerNameInGame::KickPlayer);
}

void PlayerNameInGame::RefreshName(bool isThisPlayerMaster) {
    if (!playerNameText || !playerRef) return;
    const std::string* property = playerRef->Property<std::string>(PROP_NAME);
    // The property comes first, then the nickname, then the number: a blank property and an empty
    // nickname for actor 3 give "Player 3", or "Player 3 (Host)" for the master.
    std::string name = property && !IsBlank(*property) ? *property : playerRef->nickname;
    if (IsBlank(name)) name = fmt::format("Player {}", playerRef->actor);
    if (isThisPlayerMaster) name += " (Host)";
    playerNameText->SetText(name);
}

void PlayerNameInGame::RefreshScore() {
    if (!scoreText || !playerRef) return;
    const auto score = playerRef->properties.find(PROP_SCORE);
    scoreText->SetText(score == playerRef->properties.end() ? "0" : TextForm(score->second));
}

void PlayerNameInGame::UpdateScore(int newScore) {
    if (scoreText) scoreText->SetText(std::to_string(newScore));
}

void PlayerNameInGame::KickPlayer() {
    rooms::Client& client = rooms::Client::Get();
    // Asked again at the click, since the local player may have stopped being master after the
    // button was set up.
    if (!playerRef || !client.IsMaster() || playerRef->isLocal) return;
    // The banner and the log line follow only when the client reports the kick as done.
    if (!client.Kick(*playerRef)) return;
    Log::Info("Kicked player: {}", playerRef->nickname);
    if (auto* list = scene::Find<GameplayPlayerList>()) list->ShowKickMsg(*playerRef);
}

void PlayerNameInGame::OnPlayerPropertiesChanged(rooms::Player& target, const rooms::Table& changes) {
    // Each row hears the changes of every player and picks out its own by address.
    if (&target != playerRef.Get()) return;
    if (changes.contains(PROP_NAME)) RefreshName(target.isMaster);
    if (changes.contains(PROP_SCORE)) RefreshScore();
}

void PlayerNameInGame::OnMasterChanged(rooms::Player& newMaster) {
    // Only adds the mark to the new host's row. The former host loses it when GameplayPlayerList
    // rebuilds the list.
    if (&newMaster == playerRef.Get()) RefreshName(true);
}
