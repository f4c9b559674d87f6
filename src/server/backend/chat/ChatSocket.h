#pragma once

#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace backend {

class ChatChannels;
struct ChatOptions;

/// Completes the upgrade of an admitted request to a chat socket, which moves to `context` and lives there until it
/// closes. `channels.Admit` must have let the user in; the socket gives the place back when it ends. Run each context
/// on one thread.
void OpenChatSocket(boost::asio::io_context& context, boost::asio::ip::tcp::socket socket,
                    boost::beast::http::request<boost::beast::http::string_body> upgrade, ChatChannels& channels,
                    const ChatOptions& options, std::string userId, std::string username);

}  // namespace backend
