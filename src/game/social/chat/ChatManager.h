#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "net/backend/ChannelMessage.h"
#include "net/backend/Socket.h"
#include "net/rooms/Behaviour.h"
#include "net/rooms/ChatClient.h"

class ChatFilterService;
struct ChatMessageData;
struct ChatProfanityConfigSO;

/// A message as the chat window shows it.
struct ChatUIMessage {
    std::string senderName;  ///< "Me" for the local player
    std::string message;     ///< "***" when moderation did not allow it
    std::int64_t time = 0;   ///< Unix milliseconds
    bool isMe = false;
};

/// The game's one chat hub, kept across scenes. It holds one channel at a time: the backend's global channel in the
/// garage, the room's own channel in a room. It merges what arrives into a window of the last 30 messages, moderates
/// both ways, counts what came while the chat window was shut, and tells the window through its events.
///
/// Only `OnNakamaMessageReceived` runs off the main thread; every routine resumes on it.
class ChatManager : public rooms::Behaviour, public rooms::ChatListener {
public:
    static constexpr int MaxMessages = 30;

    /// The recorded hub; null before one was created.
    static ChatManager* Instance();

    std::shared_ptr<const ChatProfanityConfigSO> profanityConfig;
    bool filterIncomingMessages = true;
    int muteSeconds = 300;
    std::string globalChannel = "Global";  ///< must be one of the backend's channels

    Event<> OnChatCleared;
    Event<const std::string&> OnChannelChanged;
    Event<const ChatUIMessage&> OnMessageAdded;
    Event<> OnOldestMessageRemoved;
    Event<int> OnUnreadCountChanged;

    ChatManager();
    ~ChatManager() override;

    const std::vector<ChatUIMessage>& CurrentMessages() const { return _currentMessages; }
    const std::string& ActiveChannel() const { return activeChannel; }
    const std::string& PlayerId() const { return _playerId; }
    const std::string& PlayerName() const { return _playerName; }
    int UnreadCount() const { return _unreadCount; }

    void SetChatOpen(bool isOpen) { _isChatOpen = isOpen; }
    void UseGlobalChat(bool forceReloadHistory);
    void UseRoomChat(const std::string& roomNameOrId);
    void Send(const std::string& rawText);
    void ClearUnreadCount();
    void ReplayCurrentMessagesToUI();
    void WarnPlayer();
    void MutePlayer(int seconds);
    void BanPlayer() { _bannedFromChat = true; }

    void OnJoinedRoom() override;
    void OnLeftRoom() override;

    // The room channel's client reports here, inside `OnUpdate`.
    void OnChatConnected() override;
    void OnChatDisconnected() override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnChatStateChange(rooms::ChatState state) override;

    /// Clears `roomChatConnecting`; the chat itself never calls it.
    using rooms::Behaviour::OnDisconnected;
    void OnDisconnected() { roomChatConnecting = false; }

    /// The socket's channel-message handler, on the socket's thread.
    void OnNakamaMessageReceived(const backend::ChannelMessage& message);

    /// Before the chat window and its dot, which look for it.
    int Priority() const override { return -400; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Routine StartUp();
    bool IsSignedInRecordReady() const;
    void ForgetAccount();
    void ApplyScopeFromRoomState();

    void SwitchToGlobal(bool forceReload);
    void SwitchToRoom(const std::string& roomChannel);
    void ClearLocalViewState();
    void ResetMergeState();

    /// `again`: the socket dropped while the window showed the channel, which keeps what it shows and takes in what
    /// it missed.
    Routine ConnectAndJoinNakamaGlobal(bool again = false);
    Routine LeaveNakamaGlobalChannel();
    Routine SendNakamaMessage(std::string content);
    Routine LoadNakamaHistory(int version, bool keepWindow);
    void DisconnectNakamaSocket();
    void ReconnectDroppedSocket();
    void ConnectRoomChat();
    Routine ConnectRoomChatWhenOnline();
    void DisconnectRoomChat();
    void SendRoomMessage(const ChatMessageData& payload);

    void HandleNakamaMessage(const backend::ChannelMessage& message);
    void HandleRoomMessage(ChatMessageData record);
    void PushToUI(const ChatMessageData& record, const std::string& ownId);
    void PublishMessage(const std::string& text);

    std::shared_ptr<ChatFilterService> _filter;
    double _muteUntil = 0;  ///< real seconds since the game started
    bool _bannedFromChat = false;

    std::string activeChannel;
    std::atomic<bool> isGlobalActive = false;
    int _channelVersion = 0;
    std::set<std::string> seen;
    std::vector<backend::ChannelMessage> queuedLiveMessages;
    bool historyResolved = false;
    std::vector<ChatUIMessage> _currentMessages;
    std::string _playerId;
    std::string _playerName;
    int _unreadCount = 0;
    bool _isChatOpen = false;

    std::unique_ptr<backend::Socket> _nakamaSocket;
    std::optional<backend::JoinedChannel> _globalNakamaChannel;
    bool _nakamaSocketConnecting = false;
    backend::SessionPtr _socketSession;  ///< the session that the socket connected with
    double _reconnectAt = 0;             ///< real seconds, when a dropped socket tries again with that same session
    double _reconnectDelay = 0;          ///< s, until the try after that

    std::unique_ptr<rooms::ChatClient> chatClient;
    bool roomChatConnecting = false;

    std::mutex incomingMutex;
    std::vector<backend::ChannelMessage> _nakamaIncoming;  ///< filled on the socket's thread
};
