#pragma once

#include <deque>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "net/rooms/Link.h"
#include "net/rooms/Room.h"
#include "net/rooms/ViewTable.h"
#include "net/rooms/VoiceClient.h"

namespace rooms {

class TemplatePool;

enum class ClientState { Disconnected, Connecting, Connected, JoiningLobby, InLobby, JoiningRoom, InRoom, LeavingRoom };

std::string_view NameOf(ClientState state);

/// The game's side of the room service. Main thread only. A request answers at once whether it was sent; its outcome
/// reaches the listeners in a later frame.
class Client : public Referable {
public:
    std::string address;      ///< "host" or "host:port"; the settings' when empty
    std::string gameVersion;  ///< players of different versions never meet
    std::string userId;       ///< whose seat the next join takes
    std::string seatSecret;   ///< proves a kept seat, so the game keeps it across restarts
    int sendRate = 30;        ///< messages a second that a view does not exceed
    int streamRate = 10;      ///< times a second that observed components are written
    bool allowKicks = false;
    std::shared_ptr<TemplatePool> pool;

    /// Gives a backend's ticket that proves `userId` to the room service of that name, or an empty text. Each join
    /// waits for a fresh one; without a source, or a ticket, the room knows the player by an id of its own.
    std::function<Task<std::string>(std::string service)> ticketSource;

    /// What proves the seats of `userId` to the server at the address that the client connects to. A chat connection
    /// shows it too.
    std::string SeatProof() const;

    /// The client of this run of the game. Tests make further ones to stand for other players.
    static Client& Get();

    Client();
    ~Client();

    /// The listener must be a `Referable`, and goes when it is destroyed.
    void AddListener(Listener& listener);

    /// Replaces any connection there is.
    void Connect();
    void Disconnect();

    ClientState State() const { return state; }

    /// Connected from the call of `Connect` on; ready once the server has answered.
    bool IsConnected() const { return state != ClientState::Disconnected; }
    bool IsReady() const { return state > ClientState::Connecting; }

    /// Rooms are created in the current lobby. Joining a room takes the client out of it.
    bool JoinLobby(std::string name);
    bool LeaveLobby();
    bool InLobby() const { return state == ClientState::InLobby; }

    /// Empty outside a lobby.
    const std::string& LobbyName() const { return lobby; }

    bool CreateRoom(std::string name, RoomOptions options = {});
    bool JoinOrCreateRoom(std::string name, RoomOptions options = {});

    /// Any join reclaims a seat that the room keeps for this user; `RejoinRoom` takes no other.
    bool JoinRoom(std::string name, std::string code = {});
    bool RejoinRoom(std::string name);

    /// Joins the fullest open room of a lobby whose listed properties include `filter`.
    bool JoinRandomRoom(std::string lobbyName, Table filter = {});
    bool LeaveRoom(bool keepSeat);

    /// For the master, with `allowKicks` on.
    bool Kick(const Player& player);

    /// True until the server has confirmed a leave.
    bool InRoom() const { return room.has_value(); }
    const Room* CurrentRoom() const { return room ? &*room : nullptr; }
    bool IsMaster() const { return local.isMaster; }

    /// Whom the current room knows the local player as: the account's user id that a ticket proved, or an id of the
    /// room's own. The room's chat stamps it on the player's texts. Empty outside a room.
    const std::string& KnownAs() const { return knownAs; }
    Player& LocalPlayer() { return local; }

    /// These take effect here at once, are carried into any room, and echo to the listeners inside one.
    void SetNickname(std::string nickname);
    void SetPlayerProperties(const Table& changes);

    /// For the master. The room changes when the server echoes it.
    bool SetRoomProperties(Table changes);

    /// Builds a template of the pool here and on every other device. Null when that fails here.
    /// Destroying the object destroys it everywhere.
    Object* Instantiate(const std::string& templateName, const Pose& pose);
    View* FindView(ViewId id) const { return views.Find(id); }

    /// Holds the current room's events from now on, in order. Joining or leaving a room ends the pause.
    void PauseQueue() { paused = true; }
    void ResumeQueue();
    bool IsQueuePaused() const { return paused; }

    /// Seconds on the clock that everybody on the server shares; 0 without a connection.
    double ServerTime() const;
    int PingMs() const;

    /// Talking with the others in the current room.
    VoiceClient& Voice() { return voice; }

    /// The bytes since the last call.
    Traffic TakeTraffic();
    void Simulate(Conditions badNetwork);

private:
    friend class View;
    friend class ViewTable;
    friend class VoiceClient;

    void SetState(ClientState next);
    void UpdatePendingWork();
    bool Send(const Request& message);
    bool SendToRoom(const Request& message);
    bool AskForSeat(Request message);
    static Task<> SendWithTicket(Ref<Client> self, std::uint64_t link, Request message);
    Applicant MakeApplicant() const;

    void Receive(Notice& notice);
    void Hold(Notice notice);
    void DeliverHeld();
    void Close(DisconnectCause cause);
    void ExitRoom();
    Player& AddPlayer(Member member);
    void ClearQueue();

    void Handle(notice::Welcome&);
    void Handle(notice::Pong&) {}
    void Handle(notice::Refused& refused);
    void Handle(notice::JoinedLobby& joined);
    void Handle(notice::LeftLobby&);
    void Handle(notice::RoomList& list);
    void Handle(notice::JoinedRoom& joined);
    void Handle(notice::LeftRoom&);
    void Handle(notice::PlayerEntered& entered);
    void Handle(notice::PlayerLeft& left);
    void Handle(notice::RoomChanged& changed);
    void Handle(notice::PlayerChanged& changed);
    void Handle(notice::Spoken& spoken) { voice.Receive(spoken); }
    // A room connection never gets the chat's notices.
    void Handle(notice::ChatWelcome&) {}
    void Handle(notice::Subscribed&) {}
    void Handle(notice::Unsubscribed&) {}
    void Handle(notice::ChatMessages&) {}
    void Handle(auto& noticeForViews);

    template <class... Parameters, class... Args>
    void Notify(void (Listener::*callback)(Parameters...), Args&&... arguments);

    ClientState state = ClientState::Disconnected;
    std::unique_ptr<Link> link;
    std::uint64_t links = 0;  ///< counts the links made, so that a late ticket goes to none but its own
    Conditions conditions;
    std::vector<Ref<Listener>> listeners;
    std::string lobby;
    std::optional<Room> room;
    std::string knownAs;
    Player local;
    std::map<Actor, Player> others;
    ViewTable views{*this};
    VoiceClient voice{*this};
    std::deque<Notice> held;
    bool paused = false;
    int awaitedEchoes = 0;
    std::optional<PendingWork> pendingWork;
};

}  // namespace rooms
