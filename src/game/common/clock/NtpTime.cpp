/*
 * Asks the configured time servers one after another and returns the first usable answer as a UTC
 * instant. The coroutine sends each blocking exchange to the background and waits for it; the
 * exchange sends one datagram and decodes the server's time from the reply. Exceptions, short
 * replies and a zero time all lead on to the next server.
 */
#include "game/common/clock/NtpTime.h"

#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Datagram.h"
#include "engine/platform/Settings.h"

namespace {

constexpr size_t kPacketBytes = 48;
constexpr uint8_t kVersion3ClientRequest = 0x1B;
constexpr size_t kSecondsOffset = 40;
constexpr size_t kFractionOffset = 44;
constexpr std::chrono::milliseconds kTimeout{3000};

uint64_t ReadWord(const std::vector<uint8_t>& packet, size_t offset) {
    uint32_t word;
    std::memcpy(&word, &packet[offset], sizeof word);
    // The words arrive in big-endian order, so a little-endian machine swaps them; the 64-bit
    // result leaves room for the later multiplication by 1000.
    return std::endian::native == std::endian::little ? NtpTime::SwapEndianness(word) : word;
}

}  // namespace

const std::vector<std::string>& NtpTime::NtpServers() {
    return Settings::Current().timeServers;
}

Task<DateTime> NtpTime::GetUtcTimeAsync() {
    const int port = Settings::Current().timeServerPort;
    // The loop walks a copy, since the settings list could change while the coroutine is
    // suspended.
    for (const std::string& server : std::vector(NtpServers())) {
        try {
            const DateTime time =
                co_await RunInBackground([server, port] { return TryGetUtcTimeFromServer(server, port); });
            if (time != DateTime{}) co_return time;
        } catch (const std::exception& error) {
            Log::Warning("[NtpTime] Failed to connect to {}: {}", server, error.what());
        }
    }
    Log::Warning("[NtpTime] All NTP servers failed. Returning MinValue.");
    co_return DateTime{};
}

DateTime NtpTime::TryGetUtcTimeFromServer(const std::string& server, int port) {
    // The other 47 bytes are zero.
    const std::array<uint8_t, kPacketBytes> request{kVersion3ClientRequest};
    const std::vector<uint8_t> reply = platform::ExchangeDatagram(server, port, request, kTimeout);
    if (reply.size() < kPacketBytes) return {};

    const uint64_t seconds = ReadWord(reply, kSecondsOffset);
    const uint64_t fraction = ReadWord(reply, kFractionOffset);
    // A server that does not know the time leaves it at zero; a fraction alone would still be 1900.
    if (seconds == 0) return {};

    // The fraction counts units of 1/2^32 of a second: 0x80000000 * 1000 >> 32 gives 500 ms.
    const auto milliseconds = static_cast<int64_t>(seconds * 1000 + (fraction * 1000 >> 32));
    return {DateTime::FromFields({.year = 1900})->ticks + milliseconds * DateTime::kTicksPerMillisecond};
}
