/*
 * Opens one connection to the chat server, either upgraded to a websocket or left as a plain
 * request, and exchanges single frames over it. The constructor leaves its outcome in `status` and
 * `refusal` instead of throwing when the connection or the upgrade is refused, so look at `status`
 * before sending. After that, `Call`, `Read` and `CloseCode` all take frames through
 * `Stream::ReadFor`, which runs the private io_context just long enough for one read.
 */
#include "support/RawChatSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <netinet/tcp.h>

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using nlohmann::json;

struct RawChatSocket::Stream {
    asio::io_context context;
    websocket::stream<asio::ip::tcp::socket> socket{context};
    boost::beast::flat_buffer buffer;

    /// Bounds the blocking calls of the handshake. A blocking read would wait on for as long as nothing comes, the
    /// socket's receive timeout notwithstanding, so frames are read by `ReadFor`.
    void Wait(std::chrono::milliseconds limit) {
        // Splits the limit into whole seconds and the rest in microseconds: 1500 ms becomes 1 s
        // and 500000 µs.
        struct timeval time{};
        time.tv_sec = limit.count() / 1000;
        time.tv_usec = (limit.count() % 1000) * 1000;
        setsockopt(socket.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
    }

    /// Reads one frame into `buffer` within `limit`; past it the read is given up with `timed_out`, and the socket
    /// is of no further use.
    boost::system::error_code ReadFor(std::chrono::milliseconds limit) {
        // Stays empty until the handler has run, which is how a finished read is told from one
        // that ran out of time.
        std::optional<boost::system::error_code> result;
        buffer.clear();
        socket.async_read(buffer, [&](boost::system::error_code error, std::size_t) { result = error; });
        // An io_context that ran out of work stays stopped, and would return at once from the next
        // run without a restart.
        context.restart();
        context.run_for(limit);
        if (result) return *result;
        boost::system::error_code ignored;
        // The pending read still refers to `result` and `buffer`. Cancelling it and running the
        // context until its handler was called ends that before this function returns.
        socket.next_layer().cancel(ignored);
        context.restart();
        context.run();
        return asio::error::timed_out;
    }
};

RawChatSocket::RawChatSocket(uint16_t port, const std::string& authorization, bool upgrade, bool narrow,
                             const char* from)
    : stream(std::make_unique<Stream>()) {
    auto& tcp = stream->socket.next_layer();
    tcp.open(asio::ip::tcp::v4());
    // Port 0 lets the system choose one; only the source address matters here.
    tcp.bind({asio::ip::make_address(from), 0});
    // Set before connecting, since the segment size and the receive window are announced while the
    // connection is being set up.
    if (narrow) {
        const int segment = 1400;
        const int receiveBuffer = 4096;
        setsockopt(tcp.native_handle(), IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        setsockopt(tcp.native_handle(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    boost::system::error_code refused;
    tcp.connect({asio::ip::make_address("127.0.0.1"), port}, refused);
    // `status` stays 0, as for a connection that gave no answer.
    if (refused) return;
    stream->Wait(std::chrono::seconds(10));
    if (!upgrade) {
        http::request<http::string_body> request{http::verb::get, "/v2/socket", 11};
        request.set(http::field::host, "127.0.0.1");
        if (!authorization.empty()) request.set(http::field::authorization, authorization);
        http::write(stream->socket.next_layer(), request);
        http::response<http::string_body> response;
        http::read(stream->socket.next_layer(), stream->buffer, response);
        status = response.result_int();
        // Parsing without exceptions: a body that is not JSON gives a discarded value instead of
        // ending the test with a throw.
        refusal = json::parse(response.body(), nullptr, false);
        return;
    }
    websocket::response_type response;
    boost::system::error_code error;
    // The decorator adds the header to the upgrade request just before it is sent; an empty
    // authorization leaves the header out altogether.
    stream->socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
        if (!authorization.empty()) request.set(http::field::authorization, authorization);
    }));
    stream->socket.handshake(response, "127.0.0.1", "/v2/socket?status=&lang=en", error);
    // A connection closed at once brings no answer at all.
    status = error && error != websocket::error::upgrade_declined ? 0 : response.result_int();
    if (status != 101) refusal = json::parse(response.body(), nullptr, false);
}

RawChatSocket::~RawChatSocket() {
    boost::system::error_code ignored;
    stream->socket.next_layer().close(ignored);
}

void RawChatSocket::SendText(const std::string& text) {
    // The message type stays set on the stream until it is changed, so both senders set it each
    // time.
    stream->socket.text(true);
    stream->socket.write(asio::buffer(text));
}

void RawChatSocket::SendBinary(const std::string& bytes) {
    stream->socket.binary(true);
    stream->socket.write(asio::buffer(bytes));
}

json RawChatSocket::Call(json frame) {
    // Numbers count up per socket, so the first call carries "1", the second "2", and an answer
    // can be matched to its own request.
    const std::string cid = std::to_string(++calls);
    frame["cid"] = cid;
    SendText(frame.dump());
    // The time limit of `Read` holds for each frame, not for the whole call. Frames with another
    // cid, or with none, are kept in `pushed` in the order they came.
    while (const std::optional<json> answer = Read()) {
        if (answer->value("cid", "") == cid) return *answer;
        pushed.push_back(*answer);
    }
    ADD_FAILURE() << "No answer to " << frame.dump();
    return {};
}

std::optional<json> RawChatSocket::Read(std::chrono::milliseconds wait) {
    // Any error gives no frame, be it a timeout, a close or a dropped connection.
    if (stream->ReadFor(wait)) return std::nullopt;
    return json::parse(boost::beast::buffers_to_string(stream->buffer.cdata()), nullptr, false);
}

// Discards up to 100 frames that were still on their way before the close. The result is 0 when
// nothing came for ten seconds or the frames did not end, and -1 for an error other than a proper
// close.
int RawChatSocket::CloseCode() {
    for (int frame = 0; frame < 100; ++frame) {
        const boost::system::error_code error = stream->ReadFor(std::chrono::seconds(10));
        if (error == websocket::error::closed) return stream->socket.reason().code;
        if (error == asio::error::timed_out) return 0;
        if (error) return -1;
    }
    return 0;
}

std::string RawChatSocket::Join(const std::string& target) {
    const json answer = Call({{"channel_join", {{"target", target}, {"type", 1}, {"persistence", true}}}});
    EXPECT_FALSE(answer.contains("error")) << answer.dump();
    // Gives an empty id when the answer holds none, as after a refusal.
    return answer.value("/channel/id"_json_pointer, "");
}

std::string Bearer(const std::string& token) {
    return "Bearer " + token;
}
