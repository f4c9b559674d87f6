/*
 * Runs the chat from a socket's admission to the delivery of its messages. Frames are handled
 * under `stateMutex`, which guards who is connected and who has joined what; a message that passes
 * its checks goes into `pending`. The store thread takes messages from there in batches, commits
 * them, then acknowledges and fans them out, and between batches it closes sockets with expired
 * tokens. Where both mutexes are held, `stateMutex` is taken first. No transaction is opened here
 * while `stateMutex` is held, as handlers may take that mutex inside one.
 */
#include "server/backend/chat/ChatChannels.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr std::string_view kChannelPrefix = "room.";
constexpr std::size_t kCidBytes = 32;
// Also the page size when a request names no limit.
constexpr int kMostListed = 100;
constexpr std::size_t kLargestBatch = 256;
/// A join's type that names a room; direct messages and groups are not served.
constexpr std::int64_t kRoomType = 1;
/// How often the sockets of expired tokens are looked for.
constexpr std::chrono::milliseconds kExpiryCheck{250};

/// The close codes of the WebSocket protocol that a frame can earn.
constexpr int kCloseNotJson = 1007;

/// A refusal on a socket, with its gRPC code.
struct FrameError {
    // Thrown by the frame operations and caught in Handle, which turns it into an error frame; the
    // socket stays open.
    GrpcCode code;
    std::string message;
};

// Shared by History and Fanout, so a message looks the same whether it is read back or arrives
// live.
json MessageJson(const ChatMessage& message) {
    return {{"channel_id", ChatChannels::ChannelId(message.channel)},
            {"message_id", message.id},
            {"sender_id", message.senderId},
            {"username", message.username},
            {"content", message.content},
            {"create_time", message.createTime},
            {"persistent", true}};
}

// A null name leaves a bare acknowledgement: the cid "7" gives {"cid":"7"}. Invalid UTF-8 is
// replaced in the output, as dump would otherwise throw on it.
std::string Answer(const std::string& cid, const char* name, json body) {
    json frame = json::object();
    if (!cid.empty()) frame["cid"] = cid;
    if (name) frame[name] = std::move(body);
    return frame.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ErrorAnswer(const std::string& cid, GrpcCode code, const std::string& message) {
    return Answer(cid, "error", {{"code", static_cast<int>(code)}, {"message", message}});
}

// With exceptions turned off, broken text parses to a discarded value, which is not an object
// either.
bool IsJsonObjectText(std::string_view text) {
    const json value = json::parse(text, nullptr, false);
    return value.is_object();
}

}  // namespace

// The store thread starts with the last initializer, when all that StoreLoop uses has been built.
ChatChannels::ChatChannels(Database& database, const ChatOptions& options, std::function<DateTime()> clock)
    : database(database),
      accounts(database),
      sessions(database),
      options(options),
      clock(std::move(clock)),
      store(database),
      storeThread([this](const std::stop_token& stop) { StoreLoop(stop); }) {}

// The stop request also wakes the loop from its wait. A batch already taken is finished before the
// join returns; messages still pending are not stored.
ChatChannels::~ChatChannels() {
    storeThread.request_stop();
    storeThread.join();
}

void ChatChannels::AddRoutes(std::vector<Route>& routes) {
    routes.push_back({"GET", "/v2/socket", [this](const Call& call) { return AdmitSocket(call); }});
    routes.push_back({"GET", "/v2/channel/*", [this](const Call& call) { return History(call); }});
}

std::string ChatChannels::ChannelId(std::string_view name) {
    return std::string(kChannelPrefix) + std::string(name);
}

// Maps "room.lobby" to "lobby" when that channel is listed. Anything else gives an empty name,
// which the callers treat as no such channel.
std::string ChatChannels::ChannelName(std::string_view channelId) const {
    if (!channelId.starts_with(kChannelPrefix)) return {};
    const std::string_view name = channelId.substr(kChannelPrefix.size());
    const bool listed = std::ranges::find(options.channels, name) != options.channels.end();
    return listed ? std::string(name) : std::string();
}

json ChatChannels::AdmitSocket(const Call& call) {
    // Looked up afresh because the account may be gone although the route's access check has
    // passed; the answer needs its current name as well.
    const std::optional<UserRow> user = accounts.Find(call.userId);
    if (!user) throw BackendError::Unauthenticated("The account has gone.");
    return {{"user_id", user->id}, {"username", user->username}};
}

// Takes the place before the socket opens, so that sockets still opening count towards both
// limits. Each true result must be matched by exactly one Release or Withdraw, or the counts
// drift.
bool ChatChannels::Admit(const std::string& userId) {
    const std::lock_guard lock(stateMutex);
    std::size_t& ofUser = socketsOfUser[userId];
    if (sockets >= options.sockets || ofUser >= options.socketsPerUser) {
        // The lookup above created an entry for a user without sockets; a refusal must not leave
        // it behind.
        if (ofUser == 0) socketsOfUser.erase(userId);
        return false;
    }
    ++ofUser;
    ++sockets;
    return true;
}

void ChatChannels::Open(const std::shared_ptr<ChatPeer>& peer) {
    const std::lock_guard lock(stateMutex);
    // The raw pointer serves as the entry's identity, so Release can find it even when the weak
    // pointer has expired.
    peersOfUser[peer->userId].emplace_back(peer.get(), peer);
    joined[peer.get()];
}

void ChatChannels::Release(ChatPeer& peer, bool opened) {
    const std::lock_guard lock(stateMutex);
    if (opened) {
        if (const auto held = joined.find(&peer); held != joined.end()) {
            // Walks a copy, because Leave erases from the very set that `held` points to. Leave
            // does not touch the map `joined` itself, so `held` stays valid for the erase that
            // follows.
            for (const std::string& channel : std::set(held->second)) Leave(peer, {{"channel_id", ChannelId(channel)}});
            joined.erase(held);
        }
        auto& peers = peersOfUser[peer.userId];
        std::erase_if(peers, [&](const auto& other) { return other.first == &peer; });
        if (peers.empty()) peersOfUser.erase(peer.userId);
    }
    --sockets;
    if (--socketsOfUser[peer.userId] == 0) socketsOfUser.erase(peer.userId);
}

void ChatChannels::Withdraw(const std::string& userId) {
    const std::lock_guard lock(stateMutex);
    --sockets;
    if (--socketsOfUser[userId] == 0) socketsOfUser.erase(userId);
}

// Holds the state's lock for the whole frame, so Join, Leave, Send and TakeTurn rely on it and
// must not lock it again. A frame that names several operations gets only the first one in the
// order tested here.
ChatChannels::Outcome ChatChannels::Handle(ChatPeer& peer, std::string_view frame) {
    const json request = json::parse(frame, nullptr, false);
    if (!request.is_object()) return {.closeCode = kCloseNotJson};
    const std::lock_guard lock(stateMutex);
    // Declared outside the try so that a refusal can carry it. It is still empty when reading it
    // is what failed, and one that is too long is not sent back.
    std::string cid;
    try {
        cid = body::Text(request, "cid");
        if (cid.size() > kCidBytes) throw FrameError{GrpcCode::InvalidArgument, "A cid has at most 32 bytes."};
        if (request.contains("channel_join")) return {Answer(cid, "channel", Join(peer, request["channel_join"]))};
        if (request.contains("channel_leave")) {
            Leave(peer, request["channel_leave"]);
            return {Answer(cid, nullptr, {})};
        }
        if (request.contains("channel_message_send")) {
            // The empty outcome means that the answer comes later, from the store thread, once the
            // message is stored or has failed.
            if (Send(peer, request["channel_message_send"], cid)) return {};
            throw FrameError{GrpcCode::ResourceExhausted, "Too many messages. Wait a little."};
        }
        if (request.contains("ping")) return {Answer(cid, "pong", json::object())};
        throw FrameError{GrpcCode::Unimplemented, "No such operation."};
    } catch (const FrameError& error) {
        return {ErrorAnswer(cid.size() > kCidBytes ? "" : cid, error.code, error.message)};
    } catch (const MalformedMessage& malformed) {
        return {ErrorAnswer(cid.size() > kCidBytes ? "" : cid, GrpcCode::InvalidArgument, malformed.what())};
    }
}

json ChatChannels::Join(ChatPeer& peer, const json& join) {
    if (body::Integer(join, "type") != kRoomType) {
        throw FrameError{GrpcCode::InvalidArgument, "Only named rooms can be joined."};
    }
    const std::string target = body::Text(join, "target");
    if (std::ranges::find(options.channels, target) == options.channels.end()) {
        throw FrameError{GrpcCode::NotFound, "No such channel."};
    }
    std::set<std::string>& held = joined[&peer];
    // Joining a channel already held succeeds again without being counted twice. `joined`,
    // `members` and `joinedByUser` have to change together, here and in Leave.
    if (!held.contains(target)) {
        if (held.size() >= options.channelsPerSocket) {
            throw FrameError{GrpcCode::ResourceExhausted, "This socket holds all the channels it may."};
        }
        held.insert(target);
        members[target].insert(&peer);
        ++joinedByUser[peer.userId][target];
    }
    return {{"id", ChannelId(target)},
            {"room_name", target},
            {"self", {{"user_id", peer.userId}, {"username", peer.username}}}};
}

json ChatChannels::Leave(ChatPeer& peer, const json& leave) {
    const std::string channel = ChannelName(body::Text(leave, "channel_id"));
    const auto held = joined.find(&peer);
    // Leaving a channel that is unknown or not held does nothing and is still answered as done.
    if (channel.empty() || held == joined.end() || !held->second.erase(channel)) return {};
    members[channel].erase(&peer);
    auto& ofUser = joinedByUser[peer.userId];
    // With two sockets of a user in a channel the count is 2. The first to leave makes it 1 and
    // History stays open to the user; the second removes the entry.
    if (--ofUser[channel] == 0) ofUser.erase(channel);
    if (ofUser.empty()) joinedByUser.erase(peer.userId);
    return {};
}

bool ChatChannels::Send(ChatPeer& peer, const json& send, const std::string& cid) {
    const std::string channel = ChannelName(body::Text(send, "channel_id"));
    const auto held = joined.find(&peer);
    if (channel.empty() || held == joined.end() || !held->second.contains(channel)) {
        throw FrameError{GrpcCode::PermissionDenied, "Join the channel on this socket first."};
    }
    std::string content = body::Text(send, "content");
    if (content.size() > options.contentBytes || !IsJsonObjectText(content)) {
        throw FrameError{GrpcCode::InvalidArgument, "The content must be a JSON object of at most 16 kB."};
    }
    // Taken last, so that a message refused for its channel or content uses up none of the user's
    // allowance.
    if (!TakeTurn(peer.userId)) return false;
    ChatMessage message{.channel = channel,
                        .id = Guid::New().ToString(),
                        .senderId = peer.userId,
                        .username = peer.username,
                        .content = std::move(content),
                        .createTime = DateTime::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss.fffZ")};
    const std::lock_guard lock(pendingMutex);
    // The sender is held weakly, so a queued message does not keep a closed socket alive.
    pending.push_back({std::move(message), peer.weak_from_this(), cid});
    pendingAdded.notify_one();
    return true;
}

// A sliding window for each user, shared by all of the user's sockets. With 5 messages per 10 s
// and sends at 0, 1, 2, 3 and 4 s, a sixth at 9 s is refused, and at 10 s the first has dropped
// out and it passes. Refused tries are not recorded. The steady clock keeps changes of the system
// time out of the count.
bool ChatChannels::TakeTurn(const std::string& userId) {
    const auto now = std::chrono::steady_clock::now();
    auto& times = sends[userId];
    while (!times.empty() && now - times.front() >= options.window) times.pop_front();
    if (times.size() >= options.messagesPerWindow) return false;
    times.push_back(now);
    return true;
}

json ChatChannels::History(const Call& call) {
    const std::string channel = ChannelName(call.argument);
    if (channel.empty()) throw BackendError::NotFound("No such channel.");
    {
        // Locked only for the membership check, so reading the store does not hold up the sockets'
        // frames. A join on any one of the user's sockets is enough.
        const std::lock_guard lock(stateMutex);
        const auto user = joinedByUser.find(call.userId);
        if (user == joinedByUser.end() || !user->second.contains(channel)) {
            throw BackendError(403, GrpcCode::PermissionDenied, "Join the channel before reading it.");
        }
    }
    const std::string cursor = call.Parameter("cursor");
    std::int64_t from = 0;
    if (!cursor.empty()) {
        const auto [end, error] = std::from_chars(cursor.data(), cursor.data() + cursor.size(), from);
        // 0 already stands for no cursor, so only positive sequences are accepted, and trailing
        // text is refused.
        if (error != std::errc() || end != cursor.data() + cursor.size() || from <= 0) {
            throw BackendError::Invalid("The cursor is not one of ours.");
        }
    }
    const int limit = call.Limit(kMostListed);
    // Asks for one message more than the page holds, to learn whether another page exists. With a
    // limit of 20, a 21st message is dropped again and the cursor becomes the sequence of the
    // 20th.
    std::vector<ChatMessage> messages = store.List(channel, from, call.Parameter("forward") == "true", limit + 1);
    json answer = {{"messages", json::array()}, {"next_cursor", ""}};
    if (messages.size() > static_cast<std::size_t>(limit)) {
        messages.pop_back();
        answer["next_cursor"] = std::to_string(messages.back().sequence);
    }
    for (const ChatMessage& message : messages) answer["messages"].push_back(MessageJson(message));
    return answer;
}

void ChatChannels::CloseEndedSessions(const std::string& userId) {
    // Outlives the locked block below, so that if an owner taken there turns out to be the last,
    // the peer ends after the mutex is free.
    std::vector<std::shared_ptr<ChatPeer>> peers;
    {
        const std::lock_guard lock(stateMutex);
        const auto ofUser = peersOfUser.find(userId);
        if (ofUser == peersOfUser.end()) return;
        for (const auto& peer : ofUser->second) peers.push_back(peer.second.lock());
    }
    std::vector<std::shared_ptr<ChatPeer>> ended;
    {
        const Transaction reading(database);
        const bool exists = accounts.Find(userId).has_value();
        for (const auto& peer : peers) {
            if (!peer) continue;
            bool live = exists;
            // A token without a session id has no row of its own to look up, so the user's
            // sessions decide as a whole.
            if (live && peer->sessionId.empty()) {
                live = sessions.AcceptsUnnamedTokens(userId);
            } else if (live) {
                const std::optional<SessionRow> session = sessions.Find(peer->sessionId);
                // A session that belongs to another user does not keep this socket open.
                live = session && session->userId == userId;
            }
            if (!live) ended.push_back(peer);
        }
    }
    // Runs after both the mutex and the transaction have been let go.
    for (const auto& peer : ended) peer->Disconnect();
}

// A peer is locked outside the state's lock, as its end needs that lock.
void ChatChannels::CloseExpired() {
    const std::int64_t now = clock().UnixSeconds();
    std::vector<std::weak_ptr<ChatPeer>> expired;
    {
        const std::lock_guard lock(stateMutex);
        for (const auto& [user, peers] : peersOfUser) {
            for (const auto& [peer, weak] : peers) {
                // A token ends at its very second: one that expires at 1000 is closed when the
                // clock reads 1000.
                if (peer->expiresAt <= now) expired.push_back(weak);
            }
        }
    }
    for (const auto& peer : expired) {
        if (const auto locked = peer.lock()) locked->Disconnect();
    }
}

void ChatChannels::StoreLoop(const std::stop_token& stop) {
    while (true) {
        std::vector<Pending> batch;
        {
            std::unique_lock lock(pendingMutex);
            // Wakes for a message, for a stop, or after 250 ms. A timeout gives an empty batch,
            // which still lets CloseExpired run.
            pendingAdded.wait_for(lock, stop, kExpiryCheck, [this] { return !pending.empty(); });
            if (stop.stop_requested()) return;
            // With 300 messages pending, this round takes 256 and the next takes the other 44
            // without waiting. The queue's lock ends with this block, before CloseExpired needs
            // the state's lock and before any database work, so senders can go on queueing.
            const std::size_t count = std::min(pending.size(), kLargestBatch);
            std::move(pending.begin(), pending.begin() + count, std::back_inserter(batch));
            pending.erase(pending.begin(), pending.begin() + count);
        }
        CloseExpired();
        if (batch.empty()) continue;
        try {
            Transaction transaction(database);
            std::set<std::string> channels;
            for (Pending& message : batch) {
                store.Add(message.message);
                channels.insert(message.message.channel);
            }
            // Once per channel after all the adds, rather than once per message.
            for (const std::string& channel : channels) store.Trim(channel, options.keptMessages);
            transaction.Commit();
        } catch (const std::exception&) {
            // The batch stands or falls as one, so a single failure refuses every message in it,
            // each under its own cid. Skipping Fanout keeps messages that were not stored from
            // reaching the channel, and the loop goes on with the next batch.
            Log::Exception("Chat");
            for (const Pending& message : batch) {
                const auto sender = message.sender.lock();
                if (!sender) continue;
                const std::string refusal =
                    ErrorAnswer(message.cid, GrpcCode::Internal, "The message could not be stored.");
                sender->Deliver(std::make_shared<const std::string>(refusal));
            }
            continue;
        }
        Fanout(batch);
    }
}

void ChatChannels::Fanout(const std::vector<Pending>& stored) {
    // The senders' acknowledgements first, outside the lock: a sender locked here may be its own last owner.
    for (const Pending& message : stored) {
        const auto sender = message.sender.lock();
        if (!sender) continue;
        const json ack = {{"channel_id", ChannelId(message.message.channel)},
                          {"message_id", message.message.id},
                          {"username", message.message.username},
                          {"create_time", message.message.createTime},
                          {"persistent", true}};
        sender->Deliver(std::make_shared<const std::string>(Answer(message.cid, "channel_message_ack", ack)));
    }
    const std::lock_guard lock(stateMutex);
    for (const Pending& message : stored) {
        // Serialized once, then shared by all the receivers' queues. It carries no cid, since it
        // answers no one's request; a sender still in the channel gets it too, after the
        // acknowledgement.
        const auto frame =
            std::make_shared<const std::string>(Answer("", "channel_message", MessageJson(message.message)));
        const auto channel = members.find(message.message.channel);
        if (channel == members.end()) continue;
        // Raw pointers are enough here, because Release takes a peer out of `members` under this
        // same mutex.
        for (ChatPeer* member : channel->second) member->Deliver(frame);
    }
}

}  // namespace backend
