/*
 * Runs an io_context on its own thread and hands it each request as a new exchange, over TLS when
 * the endpoint is secure. The caller's thread only builds the exchange and takes the task.
 */
#include "net/backend/HttpClient.h"

#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include "engine/core/Log.h"
#include "net/backend/PlainExchange.h"
#include "net/backend/SecureExchange.h"

namespace asio = boost::asio;

namespace backend {

struct HttpClient::Network {
    Network(Endpoint endpoint, std::chrono::milliseconds timeout) : endpoint(std::move(endpoint)), timeout(timeout) {}

    void Run() {
        // Keeps `run` from returning while no request is under way.
        const auto stayAwake = asio::make_work_guard(context);
        while (!context.stopped()) Log::Guard("HttpClient", [this] { context.run(); });
    }

    Endpoint endpoint;
    std::chrono::milliseconds timeout;
    std::unique_ptr<asio::ssl::context> tls;
    asio::io_context context{1};
    // Declared last, so that it starts after the members it uses and is joined before they go.
    // `endpoint` and `tls` come before `context` because exchanges refer to them until the context
    // lets go of its handlers.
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
    // Handlers that have not run are destroyed with the context, and the exchanges they hold then
    // fail as cancelled.
    network->context.stop();
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    const TaskSource<HttpResponse> result;
    std::shared_ptr<Exchange> exchange;
    if (network->tls) {
        exchange = std::make_shared<SecureExchange>(network->context, network->endpoint, std::move(request), result,
                                                    *network->tls);
    } else {
        exchange = std::make_shared<PlainExchange>(network->context, network->endpoint, std::move(request), result);
    }
    asio::post(network->context,
               [exchange = std::move(exchange), timeout = network->timeout] { exchange->Start(timeout); });
    return result.GetTask();
}

}  // namespace backend
