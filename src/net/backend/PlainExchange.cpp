/*
 * Writes the request on the bare socket, then reads the whole answer into the parser and succeeds.
 */
#include "net/backend/PlainExchange.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace http = boost::beast::http;

namespace backend {

void PlainExchange::Talk() {
    SendAtOnce();
    http::async_write(socket, request, Then(&PlainExchange::Read));
}

void PlainExchange::Read() {
    http::async_read(socket, buffer, parser, Then(&PlainExchange::Succeed));
}

}  // namespace backend
