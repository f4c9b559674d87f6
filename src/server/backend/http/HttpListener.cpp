/*
 * Accepts connections on one Asio thread and drives each through a cycle of header, body, handler
 * and answer, then back to the header or on to a close. The completion of one step starts the
 * next, and the pending callback owns the connection, so a step that starts nothing ends it.
 * Replies may come from other threads and are posted back to the network thread. Connection places
 * and body bytes are counted in two mutex-guarded objects that the connections share. A request
 * for the socket path also goes through the handler; once admitted, its socket and its place move
 * to a chat thread.
 */
#include "server/backend/http/HttpListener.h"

#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/Token.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/api/BackendApi.h"
#include "server/backend/api/LoginThrottle.h"
#include "server/backend/chat/ChatChannels.h"
#include "server/backend/chat/ChatSocket.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

namespace backend {
namespace {

/// A value of the largest size, each of its bytes escaped as two, as a quote or a backslash is. Checked as the bytes
/// arrive, so that nobody holds more than this.
constexpr std::size_t kMaxStorageBodyBytes = 2 * kMaxValueBytes + (64 << 10);
constexpr std::size_t kMaxBodyBytes = 256 << 10;
constexpr std::size_t kReadBufferBytes = 64 << 10;
constexpr std::chrono::milliseconds kAcceptPause{100};
constexpr std::string_view kSocketPath = "/v2/socket";
constexpr std::string_view kBearer = "Bearer ";

/// Counts the open connections, in all and by address. Thread-safe, as a connection may end on a worker's thread.
class ConnectionCount {
public:
    explicit ConnectionCount(ConnectionLimits limits) : limits(limits) {}

    /// Logs a refusal, at most once a second for each of the two limits.
    bool TryOpen(const std::string& address) {
        const std::lock_guard lock(mutex);
        const std::size_t most = IsLoopbackAddress(address) ? limits.loopbackPerAddress : limits.perAddress;
        if (open >= limits.total) {
            Log::Limited(Log::Level::Warning, "backend.connections-full", 1,
                         "[Backend] Refused a connection: all {} connections that the server takes are open.", open);
            return false;
        }
        const auto held = byAddress.find(address);
        if (held != byAddress.end() && held->second >= most) {
            Log::Limited(Log::Level::Warning, "backend.address-full", 1,
                         "[Backend] Refused a connection from {}, which holds the {} that an address may.", address,
                         most);
            return false;
        }
        ++open;
        ++byAddress[address];
        return true;
    }

    void Close(const std::string& address) {
        const std::lock_guard lock(mutex);
        --open;
        if (--byAddress[address] == 0) byAddress.erase(address);
    }

private:
    ConnectionLimits limits;
    std::mutex mutex;
    std::size_t open = 0;
    std::map<std::string, std::size_t> byAddress;
};

/// The bytes that connections hold of request bodies still arriving, in all and by address. Thread-safe.
class BodyBudget {
public:
    explicit BodyBudget(std::size_t total) : total(total) {}

    /// Within the budget, or within the address's even share of it, `bytes` more are held; otherwise nothing.
    bool TryHold(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex);
        // This enters the address even when it holds nothing yet, so that the share below is
        // divided among the holders and this newcomer.
        std::size_t& mine = byAddress[address];
        // Refused only when both limits are passed. With a total of 100, all held by one address,
        // a second address gets 40, as that is within 100 / 2, but not 60. The sum held may thus
        // pass the total.
        if (held + bytes > total && mine + bytes > total / byAddress.size()) {
            // The entry made above must go again, or it would count as a holder and shrink the
            // shares of the others.
            if (mine == 0) byAddress.erase(address);
            return false;
        }
        mine += bytes;
        held += bytes;
        return true;
    }

    // The address must hold at least `bytes`, as its entry is used without a check; a Connection
    // gives back what its heldBody says.
    void Release(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex);
        held -= bytes;
        const auto mine = byAddress.find(address);
        if ((mine->second -= bytes) == 0) byAddress.erase(mine);
    }

private:
    std::size_t total;
    std::mutex mutex;
    std::size_t held = 0;
    std::map<std::string, std::size_t> byAddress;
};

/// A connection's place in the count, given back when the connection ends, or the chat socket that it became.
class CountedPlace {
public:
    CountedPlace(std::shared_ptr<ConnectionCount> count, std::string address)
        : count(std::move(count)), address(std::move(address)) {}
    CountedPlace(const CountedPlace&) = delete;
    ~CountedPlace() { count->Close(address); }

private:
    std::shared_ptr<ConnectionCount> count;
    std::string address;
};

/// Reads a request, waits for its answer, writes that, and starts again. It lives as long as one of these is under way.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // `handler` and `chatContext` are kept as references into the Network, so a connection must
    // not outlive it. `place` reads this->address, as the parameter has been moved from by then;
    // that works because `address` is declared before `place`.
    Connection(tcp::socket socket, std::string address, const std::shared_ptr<ConnectionCount>& count,
               std::shared_ptr<BodyBudget> budget, const HttpListener::Handler& handler, ChatChannels* chat,
               const std::function<asio::io_context&()>& chatContext, std::chrono::milliseconds stallTimeout)
        : socket(std::move(socket)),
          address(std::move(address)),
          place(std::make_shared<const CountedPlace>(count, this->address)),
          budget(std::move(budget)),
          deadline(this->socket.get_executor()),
          handler(handler),
          chat(chat),
          chatContext(chatContext),
          stallTimeout(stallTimeout) {}

    ~Connection() { ReleaseBody(); }

    // The parser is new for each request, but the buffer stays, as it may already hold the start
    // of the next one. The deadline covers header and body together, and on a kept connection also
    // the wait for the next request; the body steps do not renew it.
    void ReadHeader() {
        parser.emplace();
        parser->body_limit(kMaxStorageBodyBytes);
        SetDeadline();
        http::async_read_header(socket, buffer, *parser, Then(&Connection::OnHeader));
    }

private:
    /// Goes on with `next` when the operation succeeded. A failure ends the connection.
    std::function<void(error_code, std::size_t)> Then(void (Connection::*next)()) {
        // The captured pointer keeps the connection alive until the operation completes. On other
        // errors nothing new is started, so the connection goes when the callback does.
        return [self = shared_from_this(), next](error_code error, std::size_t) {
            if (error == http::error::body_limit) {
                self->RefuseAsTooLarge();
            } else if (error == http::error::header_limit) {
                const BackendError refusal(431, GrpcCode::InvalidArgument, "The request's header is too large.");
                self->Write(RefusalResponse(refusal), false);
            } else if (!error) {
                (*self.*next)();
            }
        };
    }

    // A new expiry cancels the wait before it, whose callback then gets an error and does nothing.
    // The weak pointer keeps the timer from prolonging a connection's life. Closing the socket
    // makes the pending operation fail, which ends the connection through Then.
    void SetDeadline() {
        deadline.expires_after(stallTimeout);
        deadline.async_wait([weak = weak_from_this()](error_code error) {
            if (auto self = weak.lock(); self && !error) self->socket.close(error);
        });
    }

    void OnHeader() {
        if (parser->get().method() != http::verb::put) {
            // The parser has compared an announced length with the larger limit only, so it is
            // checked here; the lowered limit then stops a chunked body, which announces none.
            if (parser->content_length().value_or(0) > kMaxBodyBytes) return RefuseAsTooLarge();
            parser->body_limit(kMaxBodyBytes);
        }
        if (!parser->is_done()) buffer.reserve(kReadBufferBytes);
        if (!HoldBody()) return RefuseAsBusy();
        if (!boost::beast::iequals(parser->get()[http::field::expect], "100-continue")) return ReadBody();
        // The client may hold its body back until this interim answer, which goes out only after
        // size and budget have been checked.
        response = {http::status::continue_, parser->get().version()};
        http::async_write(socket, response, Then(&Connection::ReadBody));
    }

    void ReadBody() {
        if (parser->is_done()) return OnRequest();
        http::async_read_some(socket, buffer, *parser, Then(&Connection::OnSomeBody));
    }

    void OnSomeBody() {
        if (!HoldBody()) return RefuseAsBusy();
        ReadBody();
    }

    /// Counts what the body and the read buffer hold now against the server's budget for bodies under way.
    bool HoldBody() {
        // Only growth is asked for: with a buffer of 65536 bytes and no body yet, 65536 are held;
        // once 10000 body bytes have arrived, 10000 more are requested. A refusal leaves heldBody
        // as it was, so that ReleaseBody returns the right amount.
        const std::size_t holding = parser->get().body().size() + buffer.capacity();
        if (holding <= heldBody) return true;
        if (!budget->TryHold(address, holding - heldBody)) return false;
        heldBody = holding;
        return true;
    }

    void ReleaseBody() {
        // Setting heldBody to zero lets OnRequest, Write and the destructor all call this without
        // giving anything back twice.
        if (heldBody > 0) budget->Release(address, std::exchange(heldBody, 0));
    }

    void RefuseAsBusy() {
        Log::Limited(Log::Level::Warning, "backend.body-budget", 1,
                     "[Backend] Refused a request from {}: the bodies under way hold all the memory set aside.",
                     address);
        Write(RefusalResponse(BackendError::TooMany("The server is busy. Try again in a moment.")), false);
    }

    void OnRequest() {
        // The handler may take longer than the stall timeout, so no deadline runs while it works.
        deadline.cancel();
        ReleaseBody();
        auto message = parser->release();
        HttpRequest request{std::string(message.method_string()), std::string(message.target()),
                            std::string(message[http::field::authorization]), std::move(message.body()), address};
        // Compares the path without its query: `/v2/socket?x=1` gives `/v2/socket`. Without a `?`,
        // find returns npos and substr keeps the whole target.
        if (std::string_view(message.target()).substr(0, message.target().find('?')) == kSocketPath) {
            return OnSocketRequest(std::move(request), std::move(message));
        }
        handler(std::move(request),
                [self = shared_from_this(), keepAlive = message.keep_alive()](HttpResponse answer) mutable {
                    // Fetched before `self` is moved into the posted callback. That move empties
                    // the pointer, so a reply may be given only once. Until then the reply owns
                    // the connection, and one destroyed uncalled lets it end.
                    const auto executor = self->socket.get_executor();
                    asio::post(executor, [self = std::move(self), keepAlive, answer = std::move(answer)]() mutable {
                        self->Write(std::move(answer), keepAlive);
                    });
                });
    }

    /// The handler checks the token, off this thread; an admitted socket then leaves HTTP behind, and its stall
    /// deadline with it.
    void OnSocketRequest(HttpRequest request, http::request<http::string_body> message) {
        if (!chat || !boost::beast::websocket::is_upgrade(message)) {
            return Write(RefusalResponse(BackendError::Invalid("The socket needs a WebSocket upgrade.")), false);
        }
        // std::function needs a copyable callback; through the pointer its copies share one
        // message.
        auto upgrade = std::make_shared<http::request<http::string_body>>(std::move(message));
        handler(std::move(request), [self = shared_from_this(), upgrade](HttpResponse answer) mutable {
            const auto executor = self->socket.get_executor();
            asio::post(executor, [self = std::move(self), upgrade, answer = std::move(answer)]() mutable {
                self->Upgrade(std::move(answer), std::move(*upgrade));
            });
        });
    }

    void Upgrade(HttpResponse answer, http::request<http::string_body> upgrade) {
        if (answer.status != 200) return Write(std::move(answer), false);
        const nlohmann::json caller = nlohmann::json::parse(answer.body, nullptr, false);
        const std::string userId = caller.value("user_id", "");
        if (userId.empty() || !chat->Admit(userId)) {
            const BackendError refusal = BackendError::TooMany("Too many chat sockets are open.");
            return Write(RefusalResponse(refusal), false);
        }
        // The timer must be cancelled before the socket is moved away, as its callback closes the
        // member that stays behind.
        deadline.cancel();
        // `header` is a view into `upgrade`, so the claims are read before `upgrade` is moved.
        // Cutting no more than the header's length keeps substr from throwing: `Bearer abc` gives
        // `abc`, and a header of three characters an empty view.
        const auto field = upgrade[http::field::authorization];
        const std::string_view header(field.data(), field.size());
        const std::optional<TokenClaims> claims = ReadClaims(header.substr(std::min(header.size(), kBearer.size())));
        ChatCaller who{userId, caller.value("username", ""), claims ? claims->sessionId : "",
                       claims ? claims->expiresAt : 0};
        // The place goes along, so that the chat socket still counts against the limit of its
        // address. This connection starts nothing more and ends.
        OpenChatSocket(chatContext(), std::move(socket), std::move(upgrade), *chat, chat->Options(), std::move(who),
                       std::move(place));
    }

    void RefuseAsTooLarge() { Write(RefusalResponse(BackendError::Invalid("The request is too large.")), false); }

    void Write(HttpResponse answer, bool keepAlive) {
        ReleaseBody();
        response = {};
        response.result(answer.status);
        response.set(http::field::content_type, "application/json");
        response.keep_alive(keepAlive);
        response.body() = std::move(answer.body);
        response.prepare_payload();
        // The answer gets a deadline of its own. `response` is a member because it must stay in
        // place until the write has completed.
        SetDeadline();
        http::async_write(socket, response, Then(keepAlive ? &Connection::ReadHeader : &Connection::Finish));
    }

    /// Closing with input unread would reset the connection and could take the answer with it.
    void Finish() {
        error_code ignored;
        // Only the sending side is shut, so the client sees the end of the answer. Reading goes on
        // until the client closes or the deadline set in Write closes the socket; either fails the
        // read and ends the connection.
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        DiscardInput();
    }

    void DiscardInput() {
        buffer.clear();
        socket.async_read_some(buffer.prepare(buffer.capacity()), Then(&Connection::DiscardInput));
    }

    tcp::socket socket;
    std::string address;
    std::shared_ptr<const CountedPlace> place;
    std::shared_ptr<BodyBudget> budget;
    std::size_t heldBody = 0;  ///< of the budget
    asio::steady_timer deadline;
    const HttpListener::Handler& handler;
    ChatChannels* chat;
    const std::function<asio::io_context&()>& chatContext;
    std::chrono::milliseconds stallTimeout;
    boost::beast::flat_buffer buffer{kReadBufferBytes};
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
};

}  // namespace

struct HttpListener::Network {
    // Port 0 lets the system choose, so `port` is read back from the bound acceptor. This needs
    // the context declared before the acceptor and the acceptor before `port`, as members are
    // initialized in that order.
    explicit Network(const BackendOptions& options)
        : stallTimeout(options.stallTimeout),
          count(std::make_shared<ConnectionCount>(options.connections)),
          budget(std::make_shared<BodyBudget>(options.connections.heldBodyBytes)),
          acceptor(context, {asio::ip::make_address(options.listenAddress), options.port}),
          port(acceptor.local_endpoint().port()) {}

    void Accept() {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (error) return AcceptAfterPause(error);
            // The next accept is started first, so that a refusal below does not end the
            // accepting.
            Accept();
            const tcp::endpoint remote = socket.remote_endpoint(error);
            std::string address = error ? std::string() : remote.address().to_string();
            // Past its limits a connection is closed at once: it would hold memory and a descriptor for nothing.
            if (error || !count->TryOpen(address)) {
                socket.close(error);
                return;
            }
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<Connection>(std::move(socket), std::move(address), count, budget, handler, chat,
                                         chatContext, stallTimeout)
                ->ReadHeader();
        });
    }

    /// Out of file descriptors, accepting fails at once until a connection ends.
    void AcceptAfterPause(error_code error) {
        Log::Limited(Log::Level::Warning, "backend.accept-paused", 1,
                     "[Backend] Accepting connections paused for {} ms: {}", kAcceptPause.count(), error.message());
        pause.expires_after(kAcceptPause);
        pause.async_wait([this](error_code) { Accept(); });
    }

    // run() returns by itself once the context is stopped or out of work, and the pending accept
    // is such work. An exception leaves the context unstopped, so the loop can enter it again.
    void Run() {
        while (!context.stopped()) Log::Guard("Backend", [this] { context.run(); });
    }

    /// The chat sockets' own threads, each with a context, so that fan-out to many sockets runs side by side.
    void StartChat(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) {
            auto& context = *chatContexts.emplace_back(std::make_unique<asio::io_context>(1));
            // A new context has no work and its run() would return at once, so a work guard keeps
            // it going until StopChat.
            chatThreads.emplace_back([&context] {
                const auto stayAwake = asio::make_work_guard(context);
                while (!context.stopped()) Log::Guard("Chat", [&context] { context.run(); });
            });
        }
        // Deals the sockets out in turn: with two contexts they go to 0, 1, 0, 1. The counter
        // needs no lock, as it is used on the network thread only.
        chatContext = [this]() -> asio::io_context& { return *chatContexts[nextChatContext++ % chatContexts.size()]; };
    }

    void StopChat() {
        // The threads must be joined before the contexts are destroyed, as they run inside them.
        for (const auto& context : chatContexts) context->stop();
        for (std::thread& thread : chatThreads) thread.join();
        chatThreads.clear();
        // Their sockets go with them, and leave their channels.
        chatContexts.clear();
    }

    Handler handler;
    ChatChannels* chat = nullptr;
    std::vector<std::unique_ptr<asio::io_context>> chatContexts;
    std::vector<std::thread> chatThreads;
    std::size_t nextChatContext = 0;
    std::function<asio::io_context&()> chatContext;
    std::chrono::milliseconds stallTimeout;
    std::shared_ptr<ConnectionCount> count;
    std::shared_ptr<BodyBudget> budget;
    // Declared after the handler and the chat members and so destroyed before them, along with the
    // connections that its pending callbacks still own.
    asio::io_context context{1};
    tcp::acceptor acceptor;
    std::uint16_t port;
    asio::steady_timer pause{context};
    std::thread thread;
};

HttpListener::HttpListener(const BackendOptions& options) try : network(std::make_unique<Network>(options)) {
} catch (const boost::system::system_error& error) {
    throw std::runtime_error(fmt::format("The backend cannot listen on {} port {}: {}", options.listenAddress,
                                         options.port, error.code().message()));
}

HttpListener::~HttpListener() {
    Stop();
}

// The handler and the chat are set before the network thread starts, as it reads them without a
// lock. Accept comes before the thread too, since run() would return at once and stop the context
// if nothing were pending.
void HttpListener::Start(Handler handler, ChatChannels* chat) {
    network->handler = std::move(handler);
    network->chat = chat;
    if (chat) network->StartChat(chat->Options().networkThreads);
    network->Accept();
    network->thread = std::thread(&Network::Run, network.get());
}

// The network thread is joined before the chat stops, as it hands new sockets to the chat
// contexts. A second call, such as the destructor's, finds nothing left to join.
void HttpListener::Stop() {
    network->context.stop();
    if (network->thread.joinable()) network->thread.join();
    network->StopChat();
}

std::uint16_t HttpListener::Port() const {
    return network->port;
}

}  // namespace backend
