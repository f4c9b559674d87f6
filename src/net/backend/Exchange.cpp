/*
 * Carries one request through its steps on the network thread: find the address, connect, then let
 * the subclass talk until a result is given. The handler of each step holds a shared pointer to
 * the exchange, which keeps it alive between steps. `pending` is set until the result is given,
 * and every later handler that finds it empty stops there.
 */
#include "net/backend/Exchange.h"

#include <string>
#include <utility>

#include <boost/asio/connect.hpp>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace backend {
namespace {

constexpr std::size_t kMaxResponseBytes = 32 * kMaxValueBytes;
constexpr std::size_t kReadBufferBytes = 64 << 10;

}  // namespace

Exchange::Exchange(asio::io_context& context, const Endpoint& endpoint, HttpRequest content,
                   TaskSource<HttpResponse> result)
    : endpoint(endpoint),
      socket(context),
      buffer(kReadBufferBytes),
      result(std::move(result)),
      resolver(context),
      deadline(context) {
    request.method_string(content.method);
    request.target(content.target);
    request.set(http::field::host, endpoint.Authority());
    request.set(http::field::authorization, content.authorization);
    request.set(http::field::content_type, "application/json");
    request.keep_alive(false);
    request.body() = std::move(content.body);
    // Derives Content-Length from the body, so it must follow the body's assignment.
    request.prepare_payload();
    buffer.reserve(kReadBufferBytes);
    parser.body_limit(kMaxResponseBytes);
}

Exchange::~Exchange() {
    Fail(BackendError::Kind::Cancelled, "The request was cancelled.");
}

void Exchange::Start(std::chrono::milliseconds timeout) {
    deadline.expires_after(timeout);
    deadline.async_wait([self = shared_from_this()](error_code error) {
        if (!error) self->Fail(BackendError::Kind::Timeout, "The server did not answer in time.");
    });
    error_code isName;
    // A numeric address skips the resolver. `hostIsName` is kept for the TLS handshake, which
    // treats the two differently.
    const auto address = asio::ip::make_address(endpoint.host, isName);
    hostIsName = isName.failed();
    if (!hostIsName) return Connect({{address, endpoint.port}});
    resolver.async_resolve(endpoint.host, std::to_string(endpoint.port),
                           [self = shared_from_this()](error_code error, const Tcp::resolver::results_type& found) {
                               if (self->MayGoOn(error)) self->Connect({found.begin(), found.end()});
                           });
}

void Exchange::SendAtOnce() {
    error_code ignored;
    socket.set_option(Tcp::no_delay(true), ignored);
}

void Exchange::Succeed() {
    result.Resolve({static_cast<int>(parser.get().result_int()), std::move(parser.get().body())});
    Close();
}

bool Exchange::MayGoOn(error_code error) {
    // Both calls may run for one error, but the first clears `pending` and the second then does
    // nothing. Likewise the errors that `Close` causes in cancelled steps cannot replace a timeout
    // already reported.
    if (error && parser.got_some()) Fail(BackendError::Kind::Io, "The answer is broken: " + error.message());
    if (error) Fail(BackendError::Kind::HttpRequest, "No answer from the server: " + error.message());
    return pending.has_value();
}

void Exchange::Connect(const std::vector<Tcp::endpoint>& addresses) {
    asio::async_connect(socket, addresses, Then(&Exchange::Talk));
}

void Exchange::Fail(BackendError::Kind kind, const std::string& message) {
    if (!pending) return;
    result.Fail(BackendError(kind, message));
    Close();
}

void Exchange::Close() {
    error_code ignored;
    socket.close(ignored);
    resolver.cancel();
    // The deadline's handler holds the exchange too; left running, it would keep a finished one
    // alive until the timeout.
    deadline.cancel();
    pending.reset();
}

}  // namespace backend
