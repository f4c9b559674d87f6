/*
 * Holds one websocket connection on a thread of its own and matches the server's frames to the
 * calls that wait for them. The public methods that talk to the server post work to that thread
 * and await a TaskSource that it settles. Connecting goes from name to TCP, to TLS when the
 * endpoint is secure, to the websocket handshake, and then into a loop that reads one message at a
 * time. A request carries a `cid`, and the answer with the same `cid` settles it, while channel
 * messages go to the handler. `Drop` ends a connection and fails the requests still waiting.
 */
#include "net/backend/Socket.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <variant>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using nlohmann::json;

namespace backend {
namespace {

constexpr std::int64_t kLastGrpcCode = 16;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

BackendError Cancelled() {
    return {BackendError::Kind::Cancelled, "The chat socket closed."};
}

// The 0 stands where `FailHandshake` passes an HTTP status, since a frame has none. A code of 5 is
// kept, while 17 or -1 lies outside the gRPC range and becomes `Unknown`, as does an absent one.
BackendError Refusal(const json& error) {
    const std::int64_t code = error.value("code", 2);
    return {0, code >= 0 && code <= kLastGrpcCode ? static_cast<GrpcCode>(code) : GrpcCode::Unknown,
            error.value("message", "The chat server refused.")};
}

}  // namespace

/// Lives on its thread; no handler runs once the socket has joined that thread.
struct Socket::Network {
    explicit Network(Endpoint endpoint) : endpoint(std::move(endpoint)) {
        if (this->endpoint.secure) {
            tls.set_default_verify_paths();
            SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        }
    }

    void Run() {
        const auto stayAwake = asio::make_work_guard(context);
        while (!context.stopped()) Log::Guard("Socket", [this] { context.run(); });
    }

    struct Call {
        TaskSource<json> result;
    };

    // Runs `work` on the network thread. Apart from the atomic `connected` and the handler with
    // its mutex, the connection's state is used only there, so it needs no lock. The raw `this`
    // holds because `~Socket` joins the thread before the network goes.
    template <class Work>
    void Post(Work work) {
        asio::post(context, [self = this, work = std::move(work)]() mutable { work(*self); });
    }

    template <class Stream>
    Stream& Make() {
        if constexpr (std::is_same_v<Stream, PlainStream>) {
            return stream.emplace<PlainStream>(context);
        } else {
            return stream.emplace<SecureStream>(context, tls);
        }
    }

    void Connect(SessionPtr session, std::chrono::milliseconds timeout, std::string language, TaskSource<json> result) {
        // Whatever settles the attempt takes the source out of `connecting`, so finding it empty
        // later means that the result has been given.
        connecting = {result};
        target = "/v2/socket?status=true&lang=" + Text::UrlEncode(language);
        authorization = "Bearer " + session->authToken;
        const auto deadline = std::make_shared<asio::steady_timer>(context, timeout);
        deadline->async_wait([self = this](error_code error) {
            // A timer that has run out can no longer be cancelled, so this may run just after the
            // handshake succeeded. `connecting` is empty by then, and the new connection stays.
            if (!error && self->connecting)
                self->Fail("The chat socket did not connect in time.", BackendError::Kind::Timeout);
        });
        this->deadline = deadline;
        resolver.async_resolve(endpoint.host, std::to_string(endpoint.port),
                               [self = this](error_code error, tcp::resolver::results_type found) {
                                   if (error) return self->Fail("The chat server cannot be found: " + error.message());
                                   if (self->endpoint.secure) return self->Open<SecureStream>(found);
                                   self->Open<PlainStream>(found);
                               });
    }

    template <class Stream>
    void Open(const tcp::resolver::results_type& addresses) {
        Stream& ws = Make<Stream>();
        beast::get_lowest_layer(ws).async_connect(
            addresses, [self = this, &ws](error_code error, const tcp::endpoint&) {
                if (error) return self->Fail("The chat server refused the connection: " + error.message());
                // Chat frames are small and each is awaited; none may wait for the next.
                error_code ignored;
                beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
                if constexpr (std::is_same_v<Stream, SecureStream>) {
                    self->Secure(ws);
                } else {
                    self->Handshake(ws);
                }
            });
    }

    void Secure(SecureStream& ws) {
        auto& tlsStream = ws.next_layer();
        error_code isAddress;
        asio::ip::make_address(endpoint.host, isAddress);
        // `isAddress` holds an error when the host is not a numeric address, so the server name is
        // sent for names only.
        if (isAddress) SSL_set_tlsext_host_name(tlsStream.native_handle(), endpoint.host.c_str());
        tlsStream.set_verify_mode(asio::ssl::verify_peer);
        tlsStream.set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
        tlsStream.async_handshake(asio::ssl::stream_base::client, [self = this, &ws](error_code error) {
            if (error) return self->Fail("The chat server's certificate was refused: " + error.message());
            self->Handshake(ws);
        });
    }

    template <class Stream>
    void Handshake(Stream& ws) {
        // From here the websocket layer keeps its own timeouts, and Beast wants the TCP stream's
        // timer off so that the two do not interfere.
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws.set_option(
            websocket::stream_base::decorator([authorization = authorization](websocket::request_type& request) {
                request.set(beast::http::field::authorization, authorization);
            }));
        // The handshake writes into the response until it ends, so the handler shares ownership of
        // it.
        const auto response = std::make_shared<websocket::response_type>();
        ws.async_handshake(*response, endpoint.Authority(), target, [self = this, &ws, response](error_code error) {
            if (error) return self->FailHandshake(*response, error);
            // Set before the task resolves, so that a caller resumed by it finds `IsConnected`
            // true.
            self->connected = true;
            if (self->deadline) self->deadline->cancel();
            std::exchange(self->connecting, std::nullopt)->Resolve(json::object());
            self->Read(ws);
        });
    }

    void FailHandshake(const websocket::response_type& response, error_code error) {
        if (response.result_int() == 0) return Fail("The chat socket did not open: " + error.message());
        // Parsing without exceptions turns a body that is not JSON into a value that is no object,
        // and the refusal then has the code 2 and the fixed message.
        const json refusal = json::parse(response.body(), nullptr, false);
        if (!connecting) return;
        const std::int64_t code = refusal.is_object() ? refusal.value("code", 2) : 2;
        std::exchange(connecting, std::nullopt)
            ->Fail(BackendError(response.result_int(),
                                code >= 0 && code <= kLastGrpcCode ? static_cast<GrpcCode>(code) : GrpcCode::Unknown,
                                refusal.is_object() ? refusal.value("message", "The chat socket was refused.")
                                                    : "The chat socket was refused."));
        Drop();
    }

    template <class Stream>
    void Read(Stream& ws) {
        ws.async_read(buffer, [self = this, &ws](error_code error, std::size_t) {
            if (error) return self->Drop();
            const std::string text = beast::buffers_to_string(self->buffer.cdata());
            // Each read appends one whole message to the buffer. Unless it is emptied, the next
            // text would begin with this one.
            self->buffer.consume(self->buffer.size());
            // A frame that the socket cannot make sense of must not stop it reading the next one.
            Log::Guard("Socket", [&] { self->OnFrame(text); });
            self->Read(ws);
        });
    }

    void OnFrame(const std::string& text) {
        const json frame = json::parse(text, nullptr, false);
        if (!frame.is_object()) return;
        if (frame.contains("channel_message")) {
            try {
                const ChannelMessage message = ReadChannelMessage(frame["channel_message"]);
                // The handler runs on the network thread with the mutex held, so
                // `OnChannelMessage` waits for a running handler to finish. A handler must not
                // call `OnChannelMessage` itself: the mutex is not recursive.
                const std::lock_guard lock(handlerMutex);
                if (handler) handler(message);
            } catch (const MalformedMessage&) {
                // A message that makes no sense is dropped.
            }
            return;
        }
        const auto cid = frame.find("cid");
        if (cid == frame.end() || !cid->is_string()) return;
        const auto call = calls.find(cid->get<std::string>());
        // An answer whose `cid` is no longer waited for is ignored.
        if (call == calls.end()) return;
        if (frame.contains("error") && frame["error"].is_object()) {
            call->second.result.Fail(Refusal(frame["error"]));
        } else {
            call->second.result.Resolve(frame);
        }
        calls.erase(call);
    }

    void Send(json frame, TaskSource<json> result) {
        if (!connected) return result.Fail(Cancelled());
        const std::string cid = std::to_string(++lastCid);
        frame["cid"] = cid;
        calls.emplace(cid, Call{result});
        // Text that is not valid UTF-8 gets replacement characters. By default `dump` would throw,
        // and leave the call just added without a frame to answer it.
        unsent.push_back(frame.dump(-1, ' ', false, json::error_handler_t::replace));
        // A websocket stream allows one write at a time. Of three frames sent in a row, the first
        // makes the size 1 and starts writing; the others make it 2 and 3 and only wait, and each
        // finished write starts the next.
        if (unsent.size() == 1) WriteNext();
    }

    void WriteNext() {
        std::visit(
            [this](auto& ws) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                    ws.text(true);
                    // The write reads straight from the front string, so it stays queued until the
                    // handler removes it. Adding to the back of a deque does not move it.
                    ws.async_write(asio::buffer(unsent.front()), [self = this](error_code error, std::size_t) {
                        if (error) return self->Drop();
                        self->unsent.pop_front();
                        if (!self->unsent.empty()) self->WriteNext();
                    });
                }
            },
            stream);
    }

    void CloseStream(TaskSource<json> result) {
        if (!connected) {
            Drop();
            return result.Resolve(json::object());
        }
        // Refuses new requests while the closing handshake runs. Those already waiting are failed
        // by `Drop` at its end, whether or not the handshake succeeded.
        connected = false;
        std::visit(
            [this, result](auto& ws) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                    ws.async_close(websocket::close_code::normal, [self = this, result](error_code) {
                        self->Drop();
                        result.Resolve(json::object());
                    });
                }
            },
            stream);
    }

    void Fail(const std::string& message, BackendError::Kind kind = BackendError::Kind::HttpRequest) {
        if (connecting) std::exchange(connecting, std::nullopt)->Fail(BackendError(kind, message));
        Drop();
    }

    /// Ends the connection and every call under way.
    void Drop() {
        // May run several times for one connection: closing the socket below makes the pending
        // read fail, and its handler comes here again. By then there is nothing left to fail or
        // clear.
        connected = false;
        if (deadline) deadline->cancel();
        for (auto& [cid, call] : calls) call.result.Fail(Cancelled());
        calls.clear();
        unsent.clear();
        std::visit(
            [](auto& ws) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                    error_code ignored;
                    beast::get_lowest_layer(ws).socket().close(ignored);
                }
            },
            stream);
    }

    Endpoint endpoint;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context context{1};
    tcp::resolver resolver{context};
    std::variant<std::monostate, PlainStream, SecureStream> stream;
    std::shared_ptr<asio::steady_timer> deadline;
    beast::flat_buffer buffer;
    std::string target;
    std::string authorization;
    std::optional<TaskSource<json>> connecting;
    // Atomic because `IsConnected` reads it from other threads.
    std::atomic<bool> connected = false;
    std::map<std::string, Call> calls;
    std::deque<std::string> unsent;
    std::uint64_t lastCid = 0;
    std::mutex handlerMutex;
    std::function<void(const ChannelMessage&)> handler;
    std::jthread thread;
};

Socket::Socket(Endpoint endpoint) : network(std::make_unique<Network>(std::move(endpoint))) {
    network->thread = std::jthread([network = network.get()] { network->Run(); });
}

Socket::~Socket() {
    // Once this returns, the old handler is neither running nor called again, so whatever it
    // refers to may go.
    OnChannelMessage(nullptr);
    // `Drop` must run on the network thread, like all other use of the stream, and before `stop`,
    // after which no further handler would run. The join then waits for both.
    network->Post([](Network& self) {
        self.Drop();
        self.context.stop();
    });
    network->thread.join();
}

void Socket::OnChannelMessage(std::function<void(const ChannelMessage&)> handler) {
    const std::lock_guard lock(network->handlerMutex);
    network->handler = std::move(handler);
}

Task<> Socket::Connect(SessionPtr session, std::chrono::milliseconds timeout, std::string language) {
    // The network thread reads the token through this pointer without a check, so null has to be
    // stopped here.
    if (!session) throw BackendError::Unauthenticated("Nobody is signed in.");
    const TaskSource<json> result;
    network->Post([session, timeout, language = std::move(language), result](Network& self) mutable {
        self.Connect(std::move(session), timeout, std::move(language), result);
    });
    const PendingWork pending;
    co_await result.GetTask();
}

bool Socket::IsConnected() const {
    return network->connected;
}

Task<JoinedChannel> Socket::JoinChat(std::string target, bool persistent, bool hidden) {
    // Held from here, so that a virtual clock stands still until the answer is back.
    const PendingWork pending;
    const TaskSource<json> result;
    json frame = {{"channel_join", {{"target", target}, {"type", 1}, {"persistence", persistent}, {"hidden", hidden}}}};
    network->Post([frame = std::move(frame), result](Network& self) mutable { self.Send(std::move(frame), result); });
    const json answer = co_await result.GetTask();
    // The answer is the whole frame, with the result under a member named for its kind. One that
    // lacks a field is reported as a BackendError, the type callers expect from a failed call.
    try {
        const json& channel = body::Member(answer, "channel");
        const json& self = body::Member(channel, "self");
        co_return JoinedChannel{body::Text(channel, "id"), body::Text(channel, "room_name"),
                                body::Text(self, "user_id"), body::Text(self, "username")};
    } catch (const MalformedMessage& malformed) {
        throw BackendError(BackendError::Kind::Io, malformed.what());
    }
}

Task<> Socket::LeaveChat(std::string channelId) {
    const PendingWork pending;
    const TaskSource<json> result;
    json frame = {{"channel_leave", {{"channel_id", channelId}}}};
    network->Post([frame = std::move(frame), result](Network& self) mutable { self.Send(std::move(frame), result); });
    // The answer's content is not needed; waiting for it makes a refusal reach the caller.
    co_await result.GetTask();
}

Task<ChannelMessageAck> Socket::WriteChatMessage(std::string channelId, std::string content) {
    const PendingWork pending;
    const TaskSource<json> result;
    json frame = {{"channel_message_send", {{"channel_id", channelId}, {"content", content}}}};
    network->Post([frame = std::move(frame), result](Network& self) mutable { self.Send(std::move(frame), result); });
    const json answer = co_await result.GetTask();
    try {
        const json& ack = body::Member(answer, "channel_message_ack");
        co_return ChannelMessageAck{body::Text(ack, "channel_id"), body::Text(ack, "message_id"),
                                    body::Text(ack, "create_time")};
    } catch (const MalformedMessage& malformed) {
        throw BackendError(BackendError::Kind::Io, malformed.what());
    }
}

Task<> Socket::Close() {
    const PendingWork pending;
    const TaskSource<json> result;
    // Succeeds as well when the socket is not connected.
    network->Post([result](Network& self) { self.CloseStream(result); });
    co_await result.GetTask();
}

}  // namespace backend
