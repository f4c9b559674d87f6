#pragma once

#include <limits>
#include <optional>
#include <span>

#include "net/wire/Value.h"

/// The room protocol. A message travels as its position in `Request` or `Notice`, then its fields in the order
/// declared here; any change to either needs a new `kProtocolVersion`. docs/server.md describes the encoding.
namespace rooms {

inline constexpr std::int32_t kProtocolVersion = 8;
inline constexpr std::uint16_t kDefaultPort = 7351;
inline constexpr std::size_t kMaxRequestSize = 16 * 1024;    ///< bytes
inline constexpr std::size_t kMaxNoticeSize = 128 * 1024;    ///< bytes
inline constexpr std::size_t kMaxPropertiesSize = 4 * 1024;  ///< encoded bytes, of one room or one player
inline constexpr std::size_t kMaxNameSize = 128;             ///< bytes
inline constexpr std::uint8_t kMaxCapacity = 16;
inline constexpr std::size_t kMaxVoiceFrame = 512;         ///< bytes of one encoded frame
inline constexpr int kMaxVoiceFramesPerSecond = 60;        ///< from one speaker
inline constexpr std::size_t kMaxChatTextSize = 8 * 1024;  ///< bytes of one published text
inline constexpr std::size_t kMaxChatChannels = 4;         ///< held at once by one chat connection

/// The room property that holds the room's code. The lobby sees `kCodeMarker` in place of a code.
inline constexpr std::string_view kCodeProperty = "Password";
inline constexpr std::string_view kCodeMarker = "*";

/// A player's number in a room. They count from 1 and are not reused.
using Actor = std::int32_t;

/// Ids below `kViewsPerActor` are fixed and belong to the room; every other one tells its owner.
using ViewId = std::int32_t;
inline constexpr ViewId kViewsPerActor = 1000;
inline constexpr Actor kLastActor = std::numeric_limits<ViewId>::max() / kViewsPerActor - 1;

/// The player who instantiated a view, or 0 for a view with a fixed id.
constexpr Actor CreatorOf(ViewId view) {
    return view / kViewsPerActor;
}

enum class Target : std::uint8_t { All, Others, Master, AllBuffered, OthersBuffered };
enum class Operation : std::uint8_t { Create, Join, JoinRandom, Other };
enum class Refusal : std::uint8_t {
    Invalid,
    NotAllowed,
    TooLarge,
    ServerFull,
    NameTaken,
    NoSuchRoom,
    RoomFull,
    RoomClosed,
    WrongCode,
    NoSeat,
    NoMatch,
    SeatTaken,
};

/// A sentence for the log.
std::string_view Describe(Refusal refusal);

struct RoomOptions {
    std::uint8_t capacity = kMaxCapacity;
    bool visible = true;
    bool open = true;
    std::int32_t playerTtlMs = 0;     ///< how long an absent player's seat is kept
    std::int32_t emptyRoomTtlMs = 0;  ///< how long the room outlives its last player
    Table properties;
    std::vector<std::string> listedProperties;  ///< the keys that the lobby sees
};

/// A room as the lobby sees it.
struct Listing {
    std::string name;
    bool removed = false;
    std::uint8_t playerCount = 0;  ///< kept seats included
    std::uint8_t capacity = 0;
    bool visible = true;
    bool open = true;
    Table properties;
};

/// Who asks for a seat. The user id and the secret together prove a kept one; no other player sees either. The
/// user id counts as the account's only with a ticket of a backend that the server trusts (net/wire/RoomTicket.h);
/// without one, the room knows the player by an id of its own.
struct Applicant {
    std::string userId;
    std::string secret;
    std::string nickname;
    Table properties;
    std::string ticket;
};

struct Member {
    Actor actor = 0;
    std::string nickname;
    Table properties;
};

/// What one observed component wrote; `index` is its place among the view's observed components.
struct Slice {
    std::uint8_t index = 0;
    Values values;
};

/// From a client to the server.
namespace request {

struct Hello {
    std::int32_t protocol = kProtocolVersion;
    std::string gameVersion;
};
struct Ping {
    double sentAt = 0;
};
struct JoinLobby {
    std::string name;
};
struct LeaveLobby {};
struct CreateRoom {
    std::string name;
    RoomOptions options;
    bool joinIfExists = false;
    Applicant applicant;
};
struct JoinRoom {
    std::string name;
    std::string code;
    bool keptSeatOnly = false;
    Applicant applicant;
};
struct JoinRandomRoom {
    std::string lobby;
    Table filter;
    Applicant applicant;
};
struct LeaveRoom {
    bool keepSeat = false;
};
struct Kick {
    Actor actor = 0;
};
struct SetRoomProperties {
    Table changes;
};
struct SetPlayer {
    std::string nickname;
    Table changes;
};
struct Spawn {
    ViewId view = 0;
    std::string templateName;
    glm::vec3 position;
    glm::quat rotation;
};
struct Despawn {
    ViewId view = 0;
};
struct Call {
    ViewId view = 0;
    Target target = Target::All;
    std::string name;
    Values arguments;
};
struct Stream {
    ViewId view = 0;
    std::vector<Slice> slices;
};
/// Voice is for the members of a room who have joined it; leaving the room leaves it.
struct JoinVoice {};
struct LeaveVoice {};
/// One encoded frame of the sender's voice; the sequence counts frames, wrapping round.
struct Speak {
    std::uint16_t sequence = 0;
    Bytes frame;
};

/// Opens a chat connection in place of `Hello`: from then on it can only chat. The user id and the secret are those of
/// the player's seats, which every subscription is checked against.
struct ChatHello {
    std::int32_t protocol = kProtocolVersion;
    std::string appId;
    std::string appVersion;
    std::string userId;
    std::string secret;
};
struct Subscribe {
    std::vector<std::string> channels;
};
struct Unsubscribe {
    std::vector<std::string> channels;
};
struct Publish {
    std::string channel;
    std::string text;
};

}  // namespace request

/// From the server to a client.
namespace notice {

struct Welcome {
    double serverTime = 0;
};
struct Pong {
    double sentAt = 0;
    double serverTime = 0;
};
struct Refused {
    Operation operation = Operation::Other;
    Refusal reason = Refusal::Invalid;
};
struct JoinedLobby {
    std::string name;
};
struct LeftLobby {};
struct RoomList {
    std::vector<Listing> changes;
};
struct JoinedRoom {
    std::string name;
    bool created = false;
    std::uint8_t capacity = 0;
    Actor self = 0;
    Actor master = 0;
    Table properties;
    std::vector<Member> members;
    std::string userId;  ///< who the room knows the joining player as, which its chat stamps on their texts
};
struct LeftRoom {
    bool kicked = false;
};
struct PlayerEntered {
    Member member;
};
struct PlayerLeft {
    Actor actor = 0;
    Actor master = 0;
};
struct RoomChanged {
    Table changes;
};
struct PlayerChanged {
    Actor actor = 0;
    std::string nickname;
    Table changes;
};
using Spawned = request::Spawn;
using Despawned = request::Despawn;
struct Called {
    ViewId view = 0;
    Actor sender = 0;
    bool senderWasMaster = false;
    std::string name;
    Values arguments;
};
struct Streamed {
    ViewId view = 0;
    Actor sender = 0;
    std::vector<Slice> slices;
};
struct Spoken {
    Actor sender = 0;
    std::uint16_t sequence = 0;
    Bytes frame;
};
struct ChatWelcome {};
struct Subscription {
    std::string channel;
    bool granted = false;
};
struct Subscribed {
    std::vector<Subscription> channels;
};
struct Unsubscribed {
    std::vector<std::string> channels;
};
/// Each sender is the user id that the server holds for the connection that published the text.
struct ChatMessages {
    std::string channel;
    std::vector<std::string> senders;
    std::vector<std::string> texts;
};

}  // namespace notice

using Request =
    std::variant<request::Hello, request::Ping, request::JoinLobby, request::LeaveLobby, request::CreateRoom,
                 request::JoinRoom, request::JoinRandomRoom, request::LeaveRoom, request::Kick,
                 request::SetRoomProperties, request::SetPlayer, request::Spawn, request::Despawn, request::Call,
                 request::Stream, request::JoinVoice, request::LeaveVoice, request::Speak, request::ChatHello,
                 request::Subscribe, request::Unsubscribe, request::Publish>;

using Notice = std::variant<notice::Welcome, notice::Pong, notice::Refused, notice::JoinedLobby, notice::LeftLobby,
                            notice::RoomList, notice::JoinedRoom, notice::LeftRoom, notice::PlayerEntered,
                            notice::PlayerLeft, notice::RoomChanged, notice::PlayerChanged, notice::Spawned,
                            notice::Despawned, notice::Called, notice::Streamed, notice::Spoken, notice::ChatWelcome,
                            notice::Subscribed, notice::Unsubscribed, notice::ChatMessages>;

/// An unreliable message may be lost, but never overtakes an earlier message of either kind. Voice may be lost, and
/// travels beside the others, neither waiting for them nor holding them up.
enum class Delivery { Reliable, Unreliable, Voice };

Delivery DeliveryOf(const Request& message);
Delivery DeliveryOf(const Notice& message);

Bytes EncodeRequest(const Request& message);
Bytes EncodeNotice(const Notice& message);
std::size_t EncodedSize(const Table& table);

/// Nothing unless the packet is exactly one well-formed message.
std::optional<Request> DecodeRequest(std::span<const std::uint8_t> packet);
std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> packet);

}  // namespace rooms
