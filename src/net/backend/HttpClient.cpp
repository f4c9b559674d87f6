#include "net/backend/HttpClient.h"

#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

namespace backend {
namespace {

constexpr std::size_t kMaxResponseBytes = 32 * kMaxValueBytes;
constexpr std::size_t kReadBufferBytes = 64 << 10;

/// One request and its answer. It lives as long as one of its steps is under way.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(asio::io_context& context, const Endpoint& endpoint, HttpRequest content, TaskSource<HttpResponse> result)
        : endpoint(endpoint), result(std::move(result)), resolver(context), socket(context), deadline(context) {
        request.method_string(content.method);
        request.target(content.target);
        request.set(http::field::host, endpoint.Authority());
        request.set(http::field::authorization, content.authorization);
        request.set(http::field::content_type, "application/json");
        request.keep_alive(false);
        request.body() = std::move(content.body);
        request.prepare_payload();
        buffer.reserve(kReadBufferBytes);
        parser.body_limit(kMaxResponseBytes);
    }

    ~Exchange() { Fail(BackendError::Kind::Cancelled, "The request was cancelled."); }

    void Start(asio::ssl::context* tls, std::chrono::milliseconds timeout) {
        if (tls) secured.emplace(socket, *tls);
        deadline.expires_after(timeout);
        deadline.async_wait([self = shared_from_this()](error_code error) {
            if (!error) self->Fail(BackendError::Kind::Timeout, "The server did not answer in time.");
        });
        error_code isName;
        const auto address = asio::ip::make_address(endpoint.host, isName);
        hostIsName = isName.failed();
        if (!hostIsName) return Connect({{address, endpoint.port}});
        resolver.async_resolve(endpoint.host, std::to_string(endpoint.port),
                               [self = shared_from_this()](error_code error, const tcp::resolver::results_type& found) {
                                   if (self->MayGoOn(error)) self->Connect({found.begin(), found.end()});
                               });
    }

private:
    auto Then(void (Exchange::*next)()) {
        return [self = shared_from_this(), next](error_code error, const auto&...) {
            if (self->MayGoOn(error)) (*self.*next)();
        };
    }

    bool MayGoOn(error_code error) {
        if (error && parser.got_some()) Fail(BackendError::Kind::Io, "The answer is broken: " + error.message());
        if (error) Fail(BackendError::Kind::HttpRequest, "No answer from the server: " + error.message());
        return pending.has_value();
    }

    void Connect(const std::vector<tcp::endpoint>& addresses) {
        asio::async_connect(socket, addresses, Then(secured ? &Exchange::Handshake : &Exchange::Write));
    }

    void Handshake() {
        if (hostIsName) SSL_set_tlsext_host_name(secured->native_handle(), endpoint.host.c_str());
        secured->set_verify_mode(asio::ssl::verify_peer);
        secured->set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
        secured->async_handshake(asio::ssl::stream_base::client, Then(&Exchange::Write));
    }

    void Write() {
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (secured) return http::async_write(*secured, request, Then(&Exchange::Read));
        http::async_write(socket, request, Then(&Exchange::Read));
    }

    void Read() {
        if (secured) return http::async_read(*secured, buffer, parser, Then(&Exchange::Succeed));
        http::async_read(socket, buffer, parser, Then(&Exchange::Succeed));
    }

    void Succeed() {
        result.Resolve({static_cast<int>(parser.get().result_int()), std::move(parser.get().body())});
        Close();
    }

    void Fail(BackendError::Kind kind, const std::string& message) {
        if (!pending) return;
        result.Fail(BackendError(kind, message));
        Close();
    }

    void Close() {
        error_code ignored;
        socket.close(ignored);
        resolver.cancel();
        deadline.cancel();
        pending.reset();
    }

    const Endpoint& endpoint;
    bool hostIsName = false;
    TaskSource<HttpResponse> result;
    std::optional<PendingWork> pending{std::in_place};  ///< until the result is given
    tcp::resolver resolver;
    tcp::socket socket;
    std::optional<asio::ssl::stream<tcp::socket&>> secured;
    asio::steady_timer deadline;
    http::request<http::string_body> request;
    boost::beast::flat_buffer buffer{kReadBufferBytes};
    http::response_parser<http::string_body> parser;
};

}  // namespace

struct HttpClient::Network {
    Network(Endpoint endpoint, std::chrono::milliseconds timeout) : endpoint(std::move(endpoint)), timeout(timeout) {}

    void Run() {
        const auto stayAwake = asio::make_work_guard(context);
        while (!context.stopped()) Log::Guard("HttpClient", [this] { context.run(); });
    }

    Endpoint endpoint;
    std::chrono::milliseconds timeout;
    std::unique_ptr<asio::ssl::context> tls;
    asio::io_context context{1};
    std::jthread thread{&Network::Run, this};
};

HttpClient::HttpClient(Endpoint endpoint, std::chrono::milliseconds timeout) {
    std::unique_ptr<asio::ssl::context> tls;
    if (endpoint.secure) {
        tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        tls->set_default_verify_paths();
        SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    }
    network = std::make_unique<Network>(std::move(endpoint), timeout);
    network->tls = std::move(tls);
}

HttpClient::~HttpClient() {
    network->context.stop();
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    const TaskSource<HttpResponse> result;
    auto exchange = std::make_shared<Exchange>(network->context, network->endpoint, std::move(request), result);
    asio::post(network->context, [exchange = std::move(exchange), tls = network->tls.get(),
                                  timeout = network->timeout] { exchange->Start(tls, timeout); });
    return result.GetTask();
}

}  // namespace backend
