// Boost.Asio and Beast, compiled once for every file that uses them rather than in each of those files.
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
