#include "server/backend/http/HttpListener.h"

#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/api/BackendApi.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

namespace backend {
namespace {

/// A value of the largest size, even if each of its bytes is escaped as six.
constexpr std::size_t kMaxStorageBodyBytes = 6 * kMaxValueBytes + (64 << 10);
constexpr std::size_t kMaxBodyBytes = 256 << 10;
constexpr std::size_t kReadBufferBytes = 64 << 10;
constexpr std::chrono::milliseconds kAcceptPause{100};

/// Reads a request, waits for its answer, writes that, and starts again. It lives as long as one of these is under way.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, const HttpListener::Handler& handler, std::chrono::milliseconds stallTimeout)
        : socket(std::move(socket)),
          deadline(this->socket.get_executor()),
          handler(handler),
          stallTimeout(stallTimeout) {}

    void ReadHeader() {
        parser.emplace();
        parser->body_limit(kMaxStorageBodyBytes);
        SetDeadline();
        http::async_read_header(socket, buffer, *parser, Then(&Connection::OnHeader));
    }

private:
    /// Goes on with `next` when the operation succeeded. A failure ends the connection.
    std::function<void(error_code, std::size_t)> Then(void (Connection::*next)()) {
        return [self = shared_from_this(), next](error_code error, std::size_t) {
            if (error == http::error::body_limit) {
                self->RefuseAsTooLarge();
            } else if (!error) {
                (*self.*next)();
            }
        };
    }

    void SetDeadline() {
        deadline.expires_after(stallTimeout);
        deadline.async_wait([weak = weak_from_this()](error_code error) {
            if (auto self = weak.lock(); self && !error) self->socket.close(error);
        });
    }

    void OnHeader() {
        if (parser->get().method() != http::verb::put) {
            if (parser->content_length().value_or(0) > kMaxBodyBytes) return RefuseAsTooLarge();
            parser->body_limit(kMaxBodyBytes);
        }
        if (!parser->is_done()) buffer.reserve(kReadBufferBytes);
        if (!boost::beast::iequals(parser->get()[http::field::expect], "100-continue")) return ReadBody();
        response = {http::status::continue_, parser->get().version()};
        http::async_write(socket, response, Then(&Connection::ReadBody));
    }

    void ReadBody() { http::async_read(socket, buffer, *parser, Then(&Connection::OnRequest)); }

    void OnRequest() {
        deadline.cancel();
        auto message = parser->release();
        error_code unknown;
        const tcp::endpoint remote = socket.remote_endpoint(unknown);
        HttpRequest request{std::string(message.method_string()), std::string(message.target()),
                            std::string(message[http::field::authorization]), std::move(message.body()),
                            unknown ? std::string() : remote.address().to_string()};
        handler(std::move(request),
                [self = shared_from_this(), keepAlive = message.keep_alive()](HttpResponse answer) mutable {
                    const auto executor = self->socket.get_executor();
                    asio::post(executor, [self = std::move(self), keepAlive, answer = std::move(answer)]() mutable {
                        self->Write(std::move(answer), keepAlive);
                    });
                });
    }

    void RefuseAsTooLarge() { Write(RefusalResponse(BackendError::Invalid("The request is too large.")), false); }

    void Write(HttpResponse answer, bool keepAlive) {
        response = {};
        response.result(answer.status);
        response.set(http::field::content_type, "application/json");
        response.keep_alive(keepAlive);
        response.body() = std::move(answer.body);
        response.prepare_payload();
        SetDeadline();
        http::async_write(socket, response, Then(keepAlive ? &Connection::ReadHeader : &Connection::Finish));
    }

    /// Closing with input unread would reset the connection and could take the answer with it.
    void Finish() {
        error_code ignored;
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        DiscardInput();
    }

    void DiscardInput() {
        buffer.clear();
        socket.async_read_some(buffer.prepare(buffer.capacity()), Then(&Connection::DiscardInput));
    }

    tcp::socket socket;
    asio::steady_timer deadline;
    const HttpListener::Handler& handler;
    std::chrono::milliseconds stallTimeout;
    boost::beast::flat_buffer buffer{kReadBufferBytes};
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
};

}  // namespace

struct HttpListener::Network {
    explicit Network(const BackendOptions& options)
        : stallTimeout(options.stallTimeout),
          acceptor(context, {asio::ip::make_address(options.listenAddress), options.port}),
          port(acceptor.local_endpoint().port()) {}

    void Accept() {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (error) return AcceptAfterPause();
            Accept();
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<Connection>(std::move(socket), handler, stallTimeout)->ReadHeader();
        });
    }

    /// Out of file descriptors, accepting fails at once until a connection ends.
    void AcceptAfterPause() {
        pause.expires_after(kAcceptPause);
        pause.async_wait([this](error_code) { Accept(); });
    }

    void Run() {
        while (!context.stopped()) Log::Guard("Backend", [this] { context.run(); });
    }

    Handler handler;
    std::chrono::milliseconds stallTimeout;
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

void HttpListener::Start(Handler handler) {
    network->handler = std::move(handler);
    network->Accept();
    network->thread = std::thread(&Network::Run, network.get());
}

void HttpListener::Stop() {
    network->context.stop();
    if (network->thread.joinable()) network->thread.join();
}

std::uint16_t HttpListener::Port() const {
    return network->port;
}

}  // namespace backend
