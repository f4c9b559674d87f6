/*
 * Talks through a TLS layer on the base's connected socket: handshake, write, read. `Then` checks
 * between the steps, so no request is written unless the handshake succeeded.
 */
#include "net/backend/SecureExchange.h"

#include <utility>

#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace backend {

SecureExchange::SecureExchange(asio::io_context& context, const Endpoint& endpoint, HttpRequest content,
                               TaskSource<HttpResponse> result, asio::ssl::context& tls)
    : Exchange(context, endpoint, std::move(content), std::move(result)), stream(socket, tls) {}

void SecureExchange::Talk() {
    // Server name indication carries host names only, so a numeric address is left out. The
    // certificate is checked against the host in both cases.
    if (hostIsName) SSL_set_tlsext_host_name(stream.native_handle(), endpoint.host.c_str());
    stream.set_verify_mode(asio::ssl::verify_peer);
    stream.set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
    stream.async_handshake(asio::ssl::stream_base::client, Then(&SecureExchange::Write));
}

void SecureExchange::Write() {
    SendAtOnce();
    http::async_write(stream, request, Then(&SecureExchange::Read));
}

void SecureExchange::Read() {
    http::async_read(stream, buffer, parser, Then(&SecureExchange::Succeed));
}

}  // namespace backend
