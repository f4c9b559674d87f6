/*
 * Runs the player's chat over two services: a global channel on a Nakama socket and a channel for
 * the current room on the room chat client. One of them is the active scope, and each switch
 * clears the window and raises the channel version so that older history loads give up. Socket
 * messages are buffered under a lock, drained in OnUpdate and held back until history has loaded.
 * Both services then pass through duplicate checks to PushToUI, which filters, stores and
 * announces them. Outgoing text goes through the filter in Send. A changed account resets
 * everything and repeats the start-up.
 */
#include "game/social/chat/ChatManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/chat/ChatMessageData.h"
#include "game/social/chat/moderation/ChatFilterService.h"
#include "net/backend/Client.h"

namespace {

constexpr int kHistoryLimit = 30;
constexpr std::chrono::seconds kConnectTimeout{30};
constexpr char kRoomPrefix[] = "Room_";
constexpr char kCensored[] = "***";
constexpr double kFirstReconnectDelay = 5;      ///< s
constexpr double kLongestReconnectDelay = 300;  ///< s
constexpr std::int64_t kRefreshMargin = 300;    ///< s before a token runs out, as the client refreshes by itself

// The static sits inside a function, so it is made on first use and does not depend on the order
// in which globals are set up.
Ref<ChatManager>& Recorded() {
    static Ref<ChatManager> recorded;
    return recorded;
}

}  // namespace

ChatManager* ChatManager::Instance() {
    return Recorded().Get();
}

ChatManager::ChatManager() = default;

ChatManager::~ChatManager() = default;

void ChatManager::OnCreate() {
    // A later copy destroys its own object, so the first manager keeps its connections across
    // scene changes.
    if (Recorded() && Recorded().Get() != this) return GetObject().Destroy();
    Recorded() = this;
    GetObject().KeepAcrossScenes();
}

void ChatManager::OnStart() {
    // A copy that is about to be destroyed must not open connections of its own.
    if (Recorded().Get() == this) Start(StartUp());
}

// Runs at start and again after an account change. The room connection waits in a routine of its
// own, so the global chat does not have to wait for the room client.
Routine ChatManager::StartUp() {
    co_await Until([this] { return IsSignedInRecordReady(); });
    const PlayerData& player = DataHandler::Instance()->inGameData->playerData;
    _playerId = player.playerID;
    _playerName = player.playerName;
    _filter = std::make_shared<ChatFilterService>(profanityConfig.get());
    Start(ConnectRoomChatWhenOnline());
    ApplyScopeFromRoomState();
}

Routine ChatManager::ConnectRoomChatWhenOnline() {
    // The chat connection proves the seats of the room client's joins, with its game version and secret, which are
    // settled once that client is connected.
    co_await Until([] { return rooms::Client::Get().IsReady(); });
    ConnectRoomChat();
}

// The record must belong to the signed-in user. Right after an account change it can still hold
// the previous player, whose id and name would then go into new messages.
bool ChatManager::IsSignedInRecordReady() const {
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    const Ref<DataHandler> data = DataHandler::TryGetExisting();
    return session && !session->userId.empty() && data && data->inGameData &&
           data->inGameData->playerData.playerID == session->userId;
}

void ChatManager::OnUpdate() {
    if (Recorded().Get() != this) return;
    if (chatClient) chatClient->Service();
    ReconnectDroppedSocket();
    // A sign-out, or another account: nothing of the previous one may post or be marked as "Me".
    if (!_playerId.empty() && NakamaSessionHolder::UserId() != _playerId) {
        // This clears _playerId, so the branch is not taken again next frame while StartUp waits
        // for the new account's record.
        ForgetAccount();
        Start(StartUp());
        return;
    }
    std::vector<backend::ChannelMessage> incoming;
    {
        // The lock covers just the swap. Handling a message raises UI events, which must not hold
        // up the socket's side.
        const std::lock_guard lock(incomingMutex);
        incoming.swap(_nakamaIncoming);
    }
    for (backend::ChannelMessage& message : incoming) {
        // Until history is in, live messages wait, so that they end up below the older ones.
        if (historyResolved) {
            HandleNakamaMessage(message);
        } else {
            queuedLiveMessages.push_back(std::move(message));
        }
    }
}

// Routines stop first, since one that resumed later would act on the new account with the old
// one's state. The sockets close before the buffer is emptied, so nothing of the old account can
// be added after it.
void ChatManager::ForgetAccount() {
    Log::Info("[Chat] The account changed; chat starts again.");
    StopRoutines();
    DisconnectNakamaSocket();
    DisconnectRoomChat();
    // A stopped connect routine never reaches the line that clears this flag, and a flag left set
    // would bar every later connection.
    _nakamaSocketConnecting = false;
    _globalNakamaChannel.reset();
    _socketSession.reset();
    _reconnectDelay = 0;
    ++_channelVersion;
    // With no global scope, no reconnect starts and late messages are dropped until StartUp picks
    // a scope again.
    isGlobalActive = false;
    activeChannel.clear();
    _playerId.clear();
    _playerName.clear();
    _filter.reset();
    ClearLocalViewState();
    ResetMergeState();
    {
        const std::lock_guard lock(incomingMutex);
        _nakamaIncoming.clear();
    }
    _unreadCount = 0;
    OnUnreadCountChanged.Raise(0);
}

void ChatManager::OnDestroy() {
    if (Recorded().Get() != this) return;
    DisconnectRoomChat();
    DisconnectNakamaSocket();
}

// A player already in a room when start-up finishes gets that room's chat; otherwise the global
// one.
void ChatManager::ApplyScopeFromRoomState() {
    const rooms::Room* room = rooms::Client::Get().CurrentRoom();
    if (rooms::Client::Get().InRoom() && room) return UseRoomChat(room->name);
    SwitchToGlobal(true);
}

void ChatManager::UseGlobalChat(bool forceReloadHistory) {
    // Before start-up has read the player, the scope waits for it.
    if (_playerId.empty()) return;
    SwitchToGlobal(forceReloadHistory);
}

void ChatManager::UseRoomChat(const std::string& roomNameOrId) {
    if (_playerId.empty()) return;
    if (Text::IsBlank(roomNameOrId)) return SwitchToGlobal(true);
    SwitchToRoom(kRoomPrefix + roomNameOrId);
}

void ChatManager::OnJoinedRoom() {
    if (const rooms::Room* room = rooms::Client::Get().CurrentRoom()) UseRoomChat(room->name);
}

void ChatManager::OnLeftRoom() {
    UseGlobalChat(true);
}

void ChatManager::SwitchToGlobal(bool forceReload) {
    // A forced reload goes past this check, to clear the window and load the history again.
    if (isGlobalActive && Text::EqualsIgnoreCase(activeChannel, globalChannel) && !forceReload) return;
    // A history load still waiting for its answer compares this number and drops its result.
    ++_channelVersion;
    // The old room is unsubscribed here, while activeChannel still names it.
    if (!isGlobalActive && chatClient && chatClient->CanChat() && !activeChannel.empty()) {
        chatClient->Unsubscribe({activeChannel});
    }
    activeChannel = globalChannel;
    isGlobalActive = true;
    ClearLocalViewState();
    ResetMergeState();
    OnChannelChanged.Raise(activeChannel);
    // If a connect routine is already running, the new one returns at once, and the running one
    // loads history for the version current when it finishes.
    Start(ConnectAndJoinNakamaGlobal());
}

// The server closes a socket when its session's token runs out, and a network or a server can drop one. A refreshed
// session connects again at once; the same one after a wait that doubles each time, so that the chat never stays dead
// and a server that refuses it is not asked every frame.
void ChatManager::ReconnectDroppedSocket() {
    // Nothing to do in a room, during a connect run, before there is a socket, or while it is up.
    if (!isGlobalActive || _nakamaSocketConnecting || !_nakamaSocket || _nakamaSocket->IsConnected()) return;
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!session) return;
    const bool refreshed = session != _socketSession;
    if (!refreshed && !Clock::Reached(_reconnectAt)) return;
    // From 0 the delay becomes 5 s, then 10, 20, 40, 80 and 160; the next doubling, 320, is held
    // at 300. A successful join sets it back to 0.
    _reconnectDelay = std::clamp(2 * _reconnectDelay, kFirstReconnectDelay, kLongestReconnectDelay);
    _reconnectAt = Clock::Realtime() + _reconnectDelay;
    Log::Info("[Chat] The chat socket closed; connecting again.");
    _globalNakamaChannel.reset();
    // What the window shows stays; the history fills in what came while it was away.
    historyResolved = false;
    queuedLiveMessages.clear();
    Start(ConnectAndJoinNakamaGlobal(true));
}

void ChatManager::SwitchToRoom(const std::string& roomChannel) {
    // A repeated join of the same room, compared without case, keeps the window and the
    // subscription.
    if (!isGlobalActive && Text::EqualsIgnoreCase(activeChannel, roomChannel)) {
        Log::Info("[Chat] Already in the requested room. Exiting.");
        return;
    }
    ++_channelVersion;
    // Whichever channel was active is left before activeChannel is overwritten, as the unsubscribe
    // needs the old name.
    if (isGlobalActive) {
        Log::Info("[Chat] Leaving the global channel for {}.", roomChannel);
        Start(LeaveNakamaGlobalChannel());
    } else if (chatClient && chatClient->CanChat() && !activeChannel.empty()) {
        Log::Info("[Chat] Unsubscribing from {}.", activeChannel);
        chatClient->Unsubscribe({activeChannel});
    } else {
        Log::Info("[Chat] Skipped the unsubscribe: the room chat cannot chat yet.");
    }
    activeChannel = roomChannel;
    isGlobalActive = false;
    ClearLocalViewState();
    ResetMergeState();
    OnChannelChanged.Raise(activeChannel);
    Log::Info("[Chat] Switched to {}.", activeChannel);
    // When the client cannot chat yet, activeChannel keeps the name and OnChatConnected subscribes
    // to it later.
    if (chatClient && chatClient->CanChat()) {
        chatClient->Subscribe({activeChannel}, 0);
    } else {
        Log::Info("[Chat] Cannot subscribe. chatClient={}, CanChat={}", chatClient != nullptr,
                  chatClient && chatClient->CanChat());
    }
}

void ChatManager::ClearLocalViewState() {
    _currentMessages.clear();
    OnChatCleared.Raise();
}

// The seen keys go along with the cleared window; if they stayed, reloaded messages would be taken
// for duplicates and the window would stay empty.
void ChatManager::ResetMergeState() {
    historyResolved = false;
    queuedLiveMessages.clear();
    seen.clear();
}

Routine ChatManager::ConnectAndJoinNakamaGlobal(bool again) {
    // One run at a time: a second would replace the socket that the first is still waiting on.
    if (_nakamaSocketConnecting) co_return;
    _nakamaSocketConnecting = true;
    try {
        co_await Until([] { return NakamaSessionHolder::NakamaClient() && NakamaSessionHolder::Session(); });
        // A socket that is still up is reused, and the run goes straight to the join.
        if (!_nakamaSocket || !_nakamaSocket->IsConnected()) {
            // The server refuses a socket whose token has run out, and closes one when it does.
            const backend::SessionPtr held = NakamaSessionHolder::Session();
            // With a token that expires at second 10000, a refresh is made from second 9700 on.
            if (DateTime::UtcNow().UnixSeconds() + kRefreshMargin >= held->authExpiresAt)
                co_await NakamaSessionHolder::RefreshSessionAsync();
            // Read again, because the refresh may have replaced the session or ended it.
            const backend::SessionPtr session = NakamaSessionHolder::Session();
            if (!session) throw std::runtime_error("The session ended.");
            DisconnectNakamaSocket();
            // Noted before the attempt, so that after a failure ReconnectDroppedSocket can tell an
            // unchanged session, which must wait, from a refreshed one.
            _socketSession = session;
            _nakamaSocket = NakamaSessionHolder::NakamaClient()->NewSocket();
            // The handler is in place before the connection opens, so the first messages are not
            // missed.
            _nakamaSocket->OnChannelMessage(
                [this](const backend::ChannelMessage& message) { OnNakamaMessageReceived(message); });
            co_await _nakamaSocket->Connect(session, kConnectTimeout, "en");
            Log::Info("[Chat] Nakama socket connected.");
        }
        _globalNakamaChannel = co_await _nakamaSocket->JoinChat(globalChannel, true, false);
        Log::Info("[Chat] Joined Nakama global channel.");
        _reconnectDelay = 0;
        // A room may have been entered while this run waited: its window must not fill with global history.
        if (!isGlobalActive) {
            Start(LeaveNakamaGlobalChannel());
        } else {
            // The version is read now and not at the start of the run, so a switch made during the
            // waits does not void this load.
            Start(LoadNakamaHistory(_channelVersion, again));
        }
    } catch (const std::exception& error) {
        Log::Warning("[Chat] ConnectAndJoinNakamaGlobal failed: {}", error.what());
    }
    // Reached after success and failure alike, since the errors are caught above; reconnecting
    // depends on it.
    _nakamaSocketConnecting = false;
}

Routine ChatManager::LeaveNakamaGlobalChannel() {
    if (!_nakamaSocket || !_globalNakamaChannel) co_return;
    // The id is copied and the channel dropped before the wait, so that nothing is sent to a
    // channel that is being left.
    const std::string channelId = _globalNakamaChannel->id;
    _globalNakamaChannel.reset();
    try {
        co_await _nakamaSocket->LeaveChat(channelId);
    } catch (const std::exception&) {
        // The channel is forgotten either way; a later join starts afresh.
    }
}

// The text is taken by value, as the routine can outlive the caller's string. Without a joined
// channel the message is dropped, not queued.
Routine ChatManager::SendNakamaMessage(std::string content) {
    if (!_nakamaSocket || !_globalNakamaChannel) co_return;
    try {
        co_await _nakamaSocket->WriteChatMessage(_globalNakamaChannel->id, std::move(content));
    } catch (const std::exception& error) {
        Log::Warning("[Chat] Nakama send failed: {}", error.what());
    }
}

Routine ChatManager::LoadNakamaHistory(int version, bool keepWindow) {
    if (!keepWindow) ClearLocalViewState();
    try {
        if (!_globalNakamaChannel) throw std::runtime_error("The global channel is not joined.");
        const backend::ChannelMessagePage page = co_await NakamaSessionHolder::NakamaClient()->ListChannelMessages(
            NakamaSessionHolder::Session(), _globalNakamaChannel->id, kHistoryLimit, false);
        // The scope changed while the page was loading, so its messages no longer belong in the
        // window.
        if (version != _channelVersion) co_return;
        std::vector<backend::ChannelMessage> history = page.messages;
        // The window is filled from the top, so a page listed as C, B, A is pushed as A, B, C.
        std::ranges::reverse(history);
        for (const backend::ChannelMessage& message : history) HandleNakamaMessage(message);
        // Live messages follow the history. One that is in both is shown once, thanks to the seen
        // set.
        for (const backend::ChannelMessage& message : queuedLiveMessages) HandleNakamaMessage(message);
        queuedLiveMessages.clear();
        // Set after the queue is drained, so that OnUpdate starts handling messages directly from
        // here on.
        historyResolved = true;
        Log::Info("[Chat] Loaded {} messages from Nakama.", _currentMessages.size());
    } catch (const std::exception& error) {
        Log::Warning("[Chat] LoadNakamaHistory failed: {}", error.what());
    }
}

void ChatManager::DisconnectNakamaSocket() {
    if (!_nakamaSocket) return;
    // The handler captures this manager, so it is taken off before the socket is let go.
    _nakamaSocket->OnChannelMessage(nullptr);
    // Closing with the socket: its destructor ends the connection and waits for its thread.
    _nakamaSocket.reset();
    _globalNakamaChannel.reset();
}

// Just stores a copy under the lock; parsing and UI events are left to OnUpdate.
void ChatManager::OnNakamaMessageReceived(const backend::ChannelMessage& message) {
    if (!isGlobalActive) return;
    const std::lock_guard lock(incomingMutex);
    _nakamaIncoming.push_back(message);
}

void ChatManager::HandleNakamaMessage(const backend::ChannelMessage& message) {
    std::optional<ChatMessageData> record = ChatMessageData::FromJson(message.content);
    if (!record) return;
    // The record's own id and name are the writer's claim; the server's stamp is the truth.
    if (record->playerID != message.senderId) return;
    record->sender = message.username;
    // Without a server id, the key is made of time and writer: time 1700 from player u1 gives
    // "1700:u1".
    const std::string key =
        !message.messageId.empty() ? message.messageId : fmt::format("{}:{}", record->time, record->playerID);
    if (!seen.insert(key).second) return;
    // A record without a usable time takes the server's creation time, and keeps its own value if
    // that cannot be parsed.
    if (record->time <= 0 && !message.createTime.empty()) {
        if (const std::optional<DateTime> created = DateTime::Parse(message.createTime)) {
            record->time = created->UnixMilliseconds();
        }
    }
    PushToUI(*record, _playerId);
}

void ChatManager::HandleRoomMessage(ChatMessageData record) {
    // The fallback key here includes the text as well, so two different messages sent by one
    // player at the same time both get through.
    const std::string key =
        !record.id.empty() ? record.id : fmt::format("{}:{}:{}", record.time, record.playerID, record.message);
    if (!seen.insert(key).second) return;
    // In a room the player's own messages are recognised by the id the room client goes by, which
    // can differ from the account id.
    PushToUI(record, rooms::Client::Get().KnownAs());
}

void ChatManager::PushToUI(const ChatMessageData& record, const std::string& ownId) {
    const bool isMe = record.playerID == ownId;
    std::string text = record.message;
    if (filterIncomingMessages && _filter) {
        std::string normalized;
        // Any verdict but Allow hides the whole text, not just the offending word. The player's
        // own messages are treated the same way.
        if (_filter->ProcessMessage(text, normalized) != ModerationAction::Allow) text = kCensored;
    }
    const ChatUIMessage message{isMe ? "Me" : (record.sender.empty() ? "Player" : record.sender), std::move(text),
                                record.time, isMe};
    // The oldest entry goes, and the UI is told, before the new one is added, so the list does not
    // grow beyond MaxMessages.
    if (_currentMessages.size() >= MaxMessages) {
        _currentMessages.erase(_currentMessages.begin());
        OnOldestMessageRemoved.Raise();
    }
    _currentMessages.push_back(message);
    OnMessageAdded.Raise(message);
    if (!_isChatOpen) {
        ++_unreadCount;
        OnUnreadCountChanged.Raise(_unreadCount);
    }
}

void ChatManager::Send(const std::string& rawText) {
    // These cases return without a notice to the player. The filter is missing until StartUp has
    // made it, so nothing is sent unchecked before then.
    if (Text::IsBlank(rawText) || _bannedFromChat || !Clock::Reached(_muteUntil) || !_filter) return;
    std::string normalized;
    switch (_filter->ProcessMessage(rawText, normalized)) {
        // The player's own wording is sent; the normalized form is not used here.
        case ModerationAction::Allow: return PublishMessage(rawText);
        // The message still goes out, but as "***" in full.
        case ModerationAction::Censor: return PublishMessage(kCensored);
        case ModerationAction::Warn: return WarnPlayer();
        case ModerationAction::Mute: WarnPlayer(); return MutePlayer(muteSeconds);
        case ModerationAction::Ban: return BanPlayer();
    }
}

// A room knows the player by the id that it stamps on their texts, which is the account's only when it was proved.
void ChatManager::PublishMessage(const std::string& text) {
    if (isGlobalActive) {
        Start(SendNakamaMessage(ChatMessageData(_playerName, text, _playerId).ToJson()));
    } else {
        SendRoomMessage(ChatMessageData(_playerName, text, rooms::Client::Get().KnownAs()));
    }
}

void ChatManager::ConnectRoomChat() {
    // A second request during a connection attempt would replace the client that is still
    // connecting.
    if (roomChatConnecting) return Log::Info("[Chat] The room chat is already being connected.");
    if (chatClient && chatClient->State() == rooms::ChatState::ConnectedToFrontEnd) {
        return Log::Info("[Chat] The room chat is already connected.");
    }
    roomChatConnecting = true;
    // The client gets this manager as its listener and reports back through the chat callbacks
    // below.
    chatClient = std::make_unique<rooms::ChatClient>(*this);
    const rooms::Client& rooms = rooms::Client::Get();
    const bool asked =
        chatClient->Connect(Settings::Current().chatAppId, rooms.gameVersion, {_playerId, rooms.SeatProof()});
    Log::Info("[Chat] Room chat connect requested: {}", asked);
}

// Does nothing without a client, so OnDisconnected runs just when there was one to close.
void ChatManager::DisconnectRoomChat() {
    if (!chatClient) return;
    chatClient->Disconnect();
    chatClient.reset();
    OnDisconnected();
}

void ChatManager::OnChatConnected() {
    Log::Info("[Chat] Room chat connected.");
    roomChatConnecting = false;
    // Completes a room switch made before the connection was up, using the name SwitchToRoom left
    // in activeChannel.
    if (chatClient->CanChat() && !isGlobalActive && !activeChannel.empty()) {
        chatClient->Subscribe({activeChannel}, 0);
    } else {
        Log::Warning("[Chat] Skipped the room subscription: the chat is not in a room.");
    }
}

void ChatManager::OnChatDisconnected() {
    Log::Info("[Chat] Room chat disconnected.");
}

void ChatManager::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
    Log::Info("Subscribed!");
    // Stops at the shorter list, so a missing result is not read.
    for (std::size_t i = 0; i < channels.size() && i < results.size(); ++i) {
        Log::Info("{} : {}", channels[i], results[i] ? "True" : "False");
    }
}

void ChatManager::OnChatStateChange(rooms::ChatState /*state*/) {}

void ChatManager::OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                                const std::vector<std::string>& messages) {
    // Messages that still arrive from a room already left, or while the global chat is active, are
    // ignored.
    if (isGlobalActive || !Text::EqualsIgnoreCase(channelName, activeChannel)) return;
    // Text and sender are matched by position; a message without a sender at its index is skipped.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        std::optional<ChatMessageData> record = ChatMessageData::FromJson(messages[i]);
        // The record's own id is the writer's claim; the service's stamp is the truth.
        if (!record || i >= senders.size() || record->playerID != senders[i]) continue;
        HandleRoomMessage(std::move(*record));
    }
}

void ChatManager::SendRoomMessage(const ChatMessageData& payload) {
    if (!chatClient) return Log::Warning("[Chat] chatClient is NULL");
    Log::Info("[Chat] CanChat = {}", chatClient->CanChat());
    Log::Info("[Chat] State = {}", rooms::NameOf(chatClient->State()));
    Log::Info("[Chat] Channel = {}", activeChannel);
    // The text is dropped, not held until the chat is ready.
    if (!chatClient->CanChat()) return Log::Warning("[Chat] The room chat cannot chat yet.");
    chatClient->PublishMessage(activeChannel, payload.ToJson(), false);
    Log::Info("[Chat] PublishMessage called");
}

// The event is raised even if the count was already 0, which lets a badge redraw itself.
void ChatManager::ClearUnreadCount() {
    _unreadCount = 0;
    OnUnreadCountChanged.Raise(0);
}

void ChatManager::ReplayCurrentMessagesToUI() {
    // Loops over a copy, so a listener that changes the message list cannot upset the loop.
    // Raising the event directly leaves the unread count alone.
    for (const ChatUIMessage& message : std::vector(_currentMessages)) OnMessageAdded.Raise(message);
}

void ChatManager::WarnPlayer() {
    Log::Warning("[Chat] Message blocked.");
}

// The end is a moment on the real-time clock that Send checks: a mute of 60 at second 100 lasts
// until 160. A new mute replaces the earlier end and does not add to it.
void ChatManager::MutePlayer(int seconds) {
    _muteUntil = Clock::Realtime() + seconds;
}
