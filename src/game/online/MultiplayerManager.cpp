/*
 * Sets up the room client for the whole run: user id, ticket source, seat secret, nickname and
 * player properties. The identity is applied again at each stage, from connecting to another
 * player's arrival, so ApplyLocalIdentity must be harmless to repeat. Quick join first asks for a
 * random public room; when none is found, the failure callback creates one from the values stored
 * by the request. The lobby that the client is in decides the online mode, which is copied to the
 * data store before the map is read.
 */
#include "game/online/MultiplayerManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/core/Guid.h"
#include "engine/core/Text.h"
#include "engine/math/Random.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/MyLobbyTypes.h"
#include "game/online/PlayerRole.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"

namespace {

constexpr std::string_view kSeatSecretKey = "rooms.seatSecret";
constexpr const char* kModeProperty = "Mode";
constexpr const char* kIsPrivateProperty = "IsPrivate";
constexpr const char* kIsRandomRoomProperty = "IsRandomRoom";

Ref<MultiplayerManager> instance;

rooms::Client& Client() {
    return rooms::Client::Get();
}

// Gives names such as "Room_4821", with four digits.
std::string WithRandomNumber(std::string_view prefix) {
    return fmt::format("{}{}", prefix, Random::Shared().Range(1000, 9999));
}

/// Without a stored secret the game still plays; it only cannot reclaim a seat after a restart.
void RestoreSeatSecret() {
    try {
        const auto stored = CredentialStore::Read(kSeatSecretKey);
        // A stored text that is not valid hex counts as missing, and is replaced by the secret
        // that the client holds now. The next run then reads that one back.
        if (const auto secret = stored ? Crypto::FromHex(*stored) : std::nullopt) {
            Client().seatSecret = *secret;
        } else {
            CredentialStore::Write(kSeatSecretKey, Crypto::ToHex(Client().seatSecret));
        }
    } catch (const std::exception& error) {
        Log::Warning("[MultiplayerManager] Seats will not survive a restart: {}", error.what());
    }
}

/// Takes the online mode from the lobby that the client is in, and gives the name of that mode's lobby.
std::string AdoptModeOfLobby() {
    // Any lobby other than the roleplay one counts as free roam.
    const bool isRoleplay = Client().LobbyName() == NameOf(MyLobbyTypes::Roleplay);
    if (const auto data = DataHandler::Instance()) {
        data->currentMultiplayerMode = isRoleplay ? MultiplayerModes::Roleplay : MultiplayerModes::Freeroam;
        // Roleplay has one map, so a choice left from another mode is overwritten. ChosenMap then
        // gives "Roleplay" for the new room.
        if (isRoleplay) data->sceneName = "Roleplay";
    }
    return NameOf(isRoleplay ? MyLobbyTypes::Roleplay : MyLobbyTypes::Freeroam);
}

std::string ChosenMap() {
    const auto data = DataHandler::Instance();
    return data && !data->sceneName.empty() ? data->sceneName : "OthaimAlSali";
}

}  // namespace

// A backend that gives no tickets leaves the player known by the room's own id.
Task<std::string> MultiplayerManager::FetchRoomTicket(std::string service) {
    const auto backendClient = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    // A player who is not signed in gets an empty ticket without a call to the backend.
    if (!backendClient || !session) co_return std::string();
    std::string payload;
    try {
        payload =
            co_await backendClient->CallFunction(session, "room_ticket", nlohmann::json{{"service", service}}.dump());
    } catch (const std::exception& error) {
        Log::Info("[MultiplayerManager] The backend gives no room ticket: {}", error.what());
        co_return std::string();
    }
    // With exceptions switched off, malformed JSON gives a discarded value, which is no object. It
    // then takes the same path as a reply without a ticket and ends in an empty text.
    const auto reply = nlohmann::json::parse(payload, nullptr, false);
    const auto ticket = reply.is_object() ? reply.find("ticket") : reply.end();
    co_return ticket != reply.end() && ticket->is_string() ? ticket->get<std::string>() : std::string();
}

MultiplayerManager* MultiplayerManager::Instance() {
    return instance;
}

int MultiplayerManager::MaxPlayers() const {
    return Client().InRoom() ? Client().CurrentRoom()->capacity : quickJoinMaxPlayers;
}

void MultiplayerManager::ConnectForMultiplayer() {
    if (Client().IsConnected()) return;
    Client().gameVersion = gameVersion;
    Client().Connect();
}

void MultiplayerManager::DisconnectFromMultiplayer() {
    Client().Disconnect();
}

void MultiplayerManager::LeaveRoom() {
    Client().LeaveRoom(false);
}

// Safe to repeat: the nickname and user id are set again, and the properties are sent only when
// asked for and when there is a profile. Without a data store the player still gets a generated
// name.
void MultiplayerManager::ApplyLocalIdentity(bool trySetProperties) {
    const auto data = DataHandler::Instance();
    std::string name = data ? data->inGameData->playerData.playerName : "";
    // Drawn once: a new name at every call would show the player under another one at every change of the room.
    if (Text::IsBlank(name)) {
        if (generatedName.empty()) generatedName = WithRandomNumber("Player_");
        name = generatedName;
    }
    Client().SetNickname(name);
    ApplyStableUserId();
    if (!trySetProperties || !data) return;

    const rooms::Table& current = Client().LocalPlayer().properties;
    // The first time the properties are sent, the role is None, whatever the profile holds from an
    // earlier room. Once the property exists, later calls send the profile's current role.
    const PlayerRole role = current.contains(PROP_ROLE) ? data->playerRole : PlayerRole::None;
    // The name is read back from the client, so SetNickname has to come first.
    rooms::Table properties{{PROP_NAME, Client().LocalPlayer().nickname},
                            {PROP_LEVEL, data->inGameData->playerData.currentLevel},
                            {PROP_FLAG, data->inGameData->playerData.location},
                            {PROP_ROLE, static_cast<int>(role)}};
    // Only a player without a score starts at 0. Sending it at each call would reset the score
    // whenever somebody enters the room.
    if (!current.contains(PROP_SCORE)) properties[PROP_SCORE] = 0;
    Client().SetPlayerProperties(properties);
}

// The account's id comes first, then the one in the preferences. If both are missing, the client
// keeps the id drawn in OnCreate.
void MultiplayerManager::ApplyStableUserId() {
    std::string userId = NakamaSessionHolder::UserId();
    if (Text::IsBlank(userId)) userId = Preferences::GetString("UserID");
    if (!userId.empty()) Client().userId = userId;
}

void MultiplayerManager::QuickJoinOrCreatePublicRoom(uint8_t maxPlayers) {
    if (!Client().IsConnected()) return Log::Warning("QuickJoinOrCreatePublicRoom called but not connected.");
    if (!Client().InLobby()) {
        return Log::Warning(
            "QuickJoinOrCreatePublicRoom called but not in a lobby. Aborting to avoid creating room in wrong lobby.");
    }
    ApplyLocalIdentity(true);
    LobbyManager::isQuickJoin = true;
    // Kept for OnJoinRandomFailed, which gets no capacity of its own and reads it when it creates
    // the room.
    quickJoinMaxPlayers = maxPlayers;
    // AdoptModeOfLobby also stores the mode, so the search and the data store agree. The filter
    // leaves private rooms out.
    Client().JoinRandomRoom(AdoptModeOfLobby(), {{kIsPrivateProperty, false}});
}

void MultiplayerManager::OnCreate() {
    // A later copy removes itself before it touches the client, so the first one's identity and
    // ticket source stay in force.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    // A fallback id, which must be set before ApplyLocalIdentity; set after it, it would replace
    // the account's id.
    Client().userId = Guid::New().ToString();
    Client().ticketSource = FetchRoomTicket;
    // Nothing is connected yet, so the properties wait for OnConnected.
    ApplyLocalIdentity(false);
}

void MultiplayerManager::OnStart() {
    Client().gameVersion = gameVersion;
}

void MultiplayerManager::OnConnected() {
    Log::Info("[MultiplayerManager] Connected to the room service.");
    RestoreSeatSecret();
    ApplyLocalIdentity(true);
}

void MultiplayerManager::OnDisconnected(rooms::DisconnectCause cause) {
    Log::Warning("[MultiplayerManager] Disconnected: {}", rooms::NameOf(cause));
}

void MultiplayerManager::OnJoinedLobby() {
    Log::Info("Joined Lobby");
    ApplyLocalIdentity(true);
}

// The usual way to a new quick-join room, not only an error path. The request's capacity is used,
// and the two lifetimes, 120'000 and 300'000 ms, are 2 and 5 minutes.
void MultiplayerManager::OnJoinRandomFailed(const rooms::Failure& failure) {
    Log::Warning("OnJoinRandomFailed: code={}, msg={}", failure.Code(), failure.Message());
    ApplyLocalIdentity(true);
    // Must come before ChosenMap below, as it may change the stored scene name.
    AdoptModeOfLobby();
    const std::string name = WithRandomNumber("Room_");
    Client().CreateRoom(name, {.capacity = quickJoinMaxPlayers,
                               .playerTtlMs = PlayerReconnectTtlMs,
                               .emptyRoomTtlMs = EmptyStartedRoomTtlMs,
                               .properties = {{PROP_MAP_NAME, ChosenMap()},
                                              {kModeProperty, "Deathmatch"},
                                              {kIsPrivateProperty, false},
                                              {kIsRandomRoomProperty, true},
                                              {PROP_GAME_STARTED, false}},
                               .listedProperties = {PROP_MAP_NAME, kModeProperty, kIsPrivateProperty,
                                                    kIsRandomRoomProperty, PROP_GAME_STARTED}});
    Log::Info("No suitable room found, creating new room: {}", name);
}

void MultiplayerManager::OnCreatedRoom() {
    Log::Info("Room created: {}", Client().CurrentRoom()->name);
}

void MultiplayerManager::OnCreateRoomFailed(const rooms::Failure& failure) {
    Log::Error("Create room failed: {}", failure.Message());
}

void MultiplayerManager::OnJoinedRoom() {
    // Comes before the event, so that listeners run after the local identity has been applied for
    // this room.
    ApplyLocalIdentity(true);
    Log::Info("Joined room: {}", Client().CurrentRoom()->name);
    OnPlayerJoinedRoom.Raise();
    LobbyManager::HideWaitPopup();
}

void MultiplayerManager::OnLeftRoom() {
    Log::Info("Left room");
    OnPlayerLeftedRoom.Raise();
}

void MultiplayerManager::OnPlayerEntered(rooms::Player& player) {
    OnNewPlayerEnteredRoom.Raise(player);
    // Applies the local properties again now that there is a newcomer; the score is left as it is.
    ApplyLocalIdentity(true);
}
