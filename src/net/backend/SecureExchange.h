#pragma once

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>

#include "net/backend/Exchange.h"

namespace backend {

/// An exchange over HTTPS. The server's certificate must be trusted by `tls` and name the host.
class SecureExchange : public Exchange {
public:
    SecureExchange(boost::asio::io_context& context, const Endpoint& endpoint, HttpRequest content,
                   TaskSource<HttpResponse> result, boost::asio::ssl::context& tls);

private:
    /// Shakes hands first.
    void Talk() override;
    void Write();
    void Read();

    boost::asio::ssl::stream<Tcp::socket&> stream;
};

}  // namespace backend
