#pragma once

#include <memory>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace backend {

class ChatChannels;
struct ChatCaller;
struct ChatOptions;

/// Completes the upgrade of an admitted request to a chat socket, which moves to `context` and lives there until it
/// closes. `channels.Admit` must have let the user in; the socket gives the place back when it ends, and lets go of
/// `connection`, its connection's share of the server's limits, then. Run each context on one thread.
void OpenChatSocket(boost::asio::io_context& context, boost::asio::ip::tcp::socket socket,
                    boost::beast::http::request<boost::beast::http::string_body> upgrade, ChatChannels& channels,
                    const ChatOptions& options, ChatCaller caller, std::shared_ptr<const void> connection);

}  // namespace backend
