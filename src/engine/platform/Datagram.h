#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Sends one UDP datagram to the host's first IPv4 address and returns the reply; empty on any failure or time-out.
/// It blocks, so call it from a background thread.
std::vector<uint8_t> ExchangeDatagram(const std::string& host, int port, std::span<const uint8_t> request,
                                      std::chrono::milliseconds timeout);

}  // namespace platform
