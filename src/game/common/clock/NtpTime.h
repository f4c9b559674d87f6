#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

/// Asks network time servers for the time, over SNTP. A failure is the earliest instant, `DateTime{}`.
class NtpTime {
public:
    /// The "timeServers" setting.
    static const std::vector<std::string>& NtpServers();

    /// Tries each server in turn, off the main thread.
    static Task<DateTime> GetUtcTimeAsync();

    /// Blocks for up to three seconds.
    static DateTime TryGetUtcTimeFromServer(const std::string& server, int port);

    static uint32_t SwapEndianness(uint64_t x) { return __builtin_bswap32(static_cast<uint32_t>(x)); }
};
