#include <cstdlib>
#include <functional>
#include <thread>

#include <fmt/format.h>

#include "engine/core/MainThread.h"
#include "net/rooms/Client.h"
#include "net/rooms/TemplatePool.h"
#include "net/wire/Host.h"

// An input is what a hostile room server says to the game's room client once it has joined a room: packets, each
// after its length as two bytes, lowest first. The client must neither crash nor hang, whatever they hold.

namespace {

using namespace rooms;
using namespace std::chrono_literals;

constexpr int kLongestPump = 200;  ///< rounds of 1 ms
constexpr int kSettlingRounds = 10;

/// Builds nothing, as a game does for a template that it does not have.
class EmptyPool : public TemplatePool {
    Object* Instantiate(const std::string&, const Pose&) override { return nullptr; }
    void Destroy(Object&) override {}
};

struct FakeServer {
    Host host{"127.0.0.1", 0, 64};  ///< the goodbyes of earlier clients arrive in later rounds
    PeerId client = 0;

    /// Serves both sides until `done` holds, or for `rounds` rounds.
    bool PumpUntil(const std::function<bool(const Host::Event&)>& done, int rounds = kLongestPump) {
        for (int round = 0; round < rounds; ++round) {
            MainThread::Drain();
            const auto event = host.Poll(1ms);
            if (!event) continue;
            if (event->kind == Host::Event::Kind::Connected) client = event->peer;
            if (done(*event)) return true;
        }
        return false;
    }
};

bool IsRequest(const Host::Event& event, auto kind) {
    if (event.kind != Host::Event::Kind::Received) return false;
    const auto request = DecodeRequest(event.packet);
    return request && std::holds_alternative<decltype(kind)>(*request);
}

FakeServer server;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Client client;
    client.address = fmt::format("127.0.0.1:{}", server.host.Port());
    client.gameVersion = "1";
    client.userId = "fuzzed";
    client.pool = std::make_shared<EmptyPool>();
    client.Connect();
    server.PumpUntil([](const Host::Event& event) { return IsRequest(event, request::Hello{}); });
    server.host.Send(server.client, EncodeNotice(notice::Welcome{1}), Delivery::Reliable);
    for (int round = 0; round < kLongestPump && !client.IsReady(); ++round)
        server.PumpUntil([](auto&) { return true; }, 1);
    if (!client.IsReady() || !client.JoinRoom("Fuzzed")) std::abort();
    server.PumpUntil([](const Host::Event& event) { return IsRequest(event, request::JoinRoom{}); });

    for (std::size_t at = 0; at + 2 <= size;) {
        const std::size_t length = data[at] | data[at + 1] << 8;
        at += 2;
        const std::size_t end = std::min(size, at + length);
        server.host.Send(server.client, {data + at, data + end}, Delivery::Reliable);
        at = end;
    }
    for (int round = 0; round < kLongestPump && server.host.IsSending(server.client); ++round) {
        server.PumpUntil([](auto&) { return true; }, 1);
    }
    server.PumpUntil([](auto&) { return false; }, kSettlingRounds);

    // The client waits for its last words to be acknowledged, so the server keeps listening meanwhile.
    {
        std::jthread listening([](std::stop_token stop) {
            while (!stop.stop_requested()) server.host.Poll(1ms);
        });
        client.Disconnect();
    }
    MainThread::Drain();
    return 0;
}
