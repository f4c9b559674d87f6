#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendServer.h"

// An input is the frames that one player sends on a chat socket that has joined "Global" and reads nothing, while
// another player's long messages pile up for it on the server. The socket has the segments and the receive buffer of
// an ordinary network, so that the frames wait on the server's side. Each frame is a byte of flags (1: binary, 2: read
// what has come), two bytes of length, lowest first, and its bytes. The server must go on serving the other player.

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using namespace std::chrono_literals;
using nlohmann::json;

constexpr int kPiledUpMessages = 6;

backend::BackendServer& Server() {
    static backend::BackendServer server({.port = 0,
                                          .passwordCost = backend::PasswordCost::Minimal(),
                                          .chat = {.socketsPerUser = 1000, .messagesPerWindow = 1'000'000'000},
                                          .stallTimeout = 2s,
                                          .clock = [] { return DateTime::FromUnixSeconds(2'000'000'000); }});
    return server;
}

asio::io_context context;

std::string SignIn(const std::string& device) {
    asio::ip::tcp::socket socket(context);
    socket.connect({asio::ip::make_address("127.0.0.1"), Server().Port()});
    http::request<http::string_body> request{http::verb::post, "/v2/account/authenticate/device?create=true", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::authorization, backend::BasicAuthorization(backend::kDefaultServerKey));
    request.body() = json{{"id", device}}.dump();
    request.prepare_payload();
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return json::parse(response.body()).at("token").get<std::string>();
}

struct ChatSocket {
    websocket::stream<asio::ip::tcp::socket> stream{context};
    boost::beast::flat_buffer buffer;

    ChatSocket(const std::string& token, bool narrow) {
        auto& tcp = stream.next_layer();
        tcp.open(asio::ip::tcp::v4());
        if (narrow) {
            const int segment = 1400;
            const int receiveBuffer = 4096;
            setsockopt(tcp.native_handle(), IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
            setsockopt(tcp.native_handle(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        tcp.connect({asio::ip::make_address("127.0.0.1"), Server().Port()});
        stream.set_option(websocket::stream_base::decorator(
            [&](websocket::request_type& request) { request.set(http::field::authorization, "Bearer " + token); }));
        stream.handshake("127.0.0.1", "/v2/socket?status=&lang=en");
    }

    /// Reads one frame within `limit`; a blocking read would wait for as long as nothing comes.
    void Read(boost::system::error_code& error, std::chrono::milliseconds limit) {
        std::optional<boost::system::error_code> result;
        buffer.clear();
        stream.async_read(buffer, [&](boost::system::error_code read, std::size_t) { result = read; });
        context.restart();
        context.run_for(limit);
        if (!result) {
            stream.next_layer().cancel(error);
            context.restart();
            context.run();
            result = asio::error::timed_out;
        }
        error = *result;
    }

    void Send(std::string_view bytes, bool binary, boost::system::error_code& error) {
        stream.binary(binary);
        stream.write(asio::buffer(bytes.data(), bytes.size()), error);
    }

    /// The answer that carries `cid`, skipping what came before it.
    json Call(json frame, const std::string& cid) {
        frame["cid"] = cid;
        stream.text(true);
        stream.write(asio::buffer(frame.dump()));
        while (true) {
            boost::system::error_code error;
            Read(error, 10s);
            if (error) throw boost::system::system_error(error);
            const json answer = json::parse(boost::beast::buffers_to_string(buffer.cdata()), nullptr, false);
            if (answer.is_object() && answer.value("cid", "") == cid) return answer;
        }
    }
};

struct Players {
    std::string readerToken = SignIn("fuzzed-reader");
    ChatSocket talker{SignIn("fuzzed-talker"), false};
    std::string channel =
        talker.Call({{"channel_join", {{"target", "Global"}, {"type", 1}}}}, "join").at("channel").at("id");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Players players;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // The server may close the socket at any point: a refusal ends the round, and only the other player counts.
    try {
        ChatSocket reader(players.readerToken, true);
        reader.Call({{"channel_join", {{"target", "Global"}, {"type", 1}}}}, "join");
        const std::string bulky = json{{"m", std::string(15'000, 'x')}}.dump();
        for (int message = 0; message < kPiledUpMessages; ++message) {
            const json send = {{"channel_message_send", {{"channel_id", players.channel}, {"content", bulky}}}};
            if (!players.talker.Call(send, "send").contains("channel_message_ack")) std::abort();
        }
        boost::system::error_code error;
        while (input.size() >= 3 && !error) {
            const auto flags = static_cast<std::uint8_t>(input[0]);
            const std::size_t length = std::min<std::size_t>(
                static_cast<std::uint8_t>(input[1]) | static_cast<std::uint8_t>(input[2]) << 8, input.size() - 3);
            reader.Send(input.substr(3, length), flags & 1, error);
            input.remove_prefix(3 + length);
            if (flags & 2) reader.Read(error, 250ms);
        }
        // Whatever the server sends now is read, up to its close or a pause.
        for (int frame = 0; frame < 64 && !error; ++frame) reader.Read(error, 250ms);
    } catch (const boost::system::system_error&) {
    }
    if (!players.talker.Call({{"ping", json::object()}}, "ping").contains("pong")) std::abort();
    return 0;
}
