#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "engine/core/Task.h"
#include "net/backend/Endpoint.h"
#include "net/wire/backend/BackendError.h"

namespace backend {

/// One request and its answer over a connection of its own. It lives as long as one of its steps is under way. Each
/// kind of stream says how it talks over the connection, in a file of its own, since Beast's reading and writing are
/// costly to compile once for each stream.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(boost::asio::io_context& context, const Endpoint& endpoint, HttpRequest content,
             TaskSource<HttpResponse> result);

    /// A request still under way fails as cancelled.
    virtual ~Exchange();

    /// On the network thread. `timeout` covers the whole request, from resolving the name to the answer's last byte.
    void Start(std::chrono::milliseconds timeout);

protected:
    using Tcp = boost::asio::ip::tcp;

    /// Goes on with `next` when the step succeeded.
    template <class Self>
    auto Then(void (Self::*next)()) {
        return [self = std::static_pointer_cast<Self>(shared_from_this()), next](boost::system::error_code error,
                                                                                 const auto&...) {
            if (self->MayGoOn(error)) (*self.*next)();
        };
    }

    /// Sends the request and reads the answer, then succeeds.
    virtual void Talk() = 0;

    /// Sends the request's bytes as soon as they are written.
    void SendAtOnce();

    void Succeed();

    const Endpoint& endpoint;
    bool hostIsName = false;
    Tcp::socket socket;
    boost::beast::http::request<boost::beast::http::string_body> request;
    boost::beast::flat_buffer buffer;
    boost::beast::http::response_parser<boost::beast::http::string_body> parser;

private:
    bool MayGoOn(boost::system::error_code error);
    void Connect(const std::vector<Tcp::endpoint>& addresses);
    void Fail(BackendError::Kind kind, const std::string& message);
    void Close();

    TaskSource<HttpResponse> result;
    std::optional<PendingWork> pending{std::in_place};  ///< until the result is given
    Tcp::resolver resolver;
    boost::asio::steady_timer deadline;
};

}  // namespace backend
