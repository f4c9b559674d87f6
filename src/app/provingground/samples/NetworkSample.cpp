/*
 * Connects to the room service, enters one fixed room and spawns a car there, step by step through
 * callbacks. Without a connection join() connects first and OnConnected() then enters the room;
 * with one it enters at once. The window offers the name field until the client is in a room, then
 * the traffic figures and a lag slider.
 */
#include "app/provingground/samples/NetworkSample.h"

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/debug/DebugGui.h"

namespace Durvane {
namespace {

constexpr const char* kRoom = "testRoom";
constexpr size_t kLongestName = 10;
constexpr float kMostLag = 500.f;  ///< ms
constexpr double kKilobyte = 1024.;

}  // namespace

void NetworkSample::OnCreate() {
    Application::SetTargetFrameRate(60);
    rooms::Client& client = rooms::Client::Get();
    client.sendRate = client.streamRate = SendRate;
    client.AddListener(*this);
    // The panel reads this stored copy, so drawing it many times a second does not take the
    // counters again.
    CallEvery(1., 1., [this] { lastSecond = rooms::Client::Get().TakeTraffic(); });
}

void NetworkSample::join() {
    rooms::Client& client = rooms::Client::Get();
    client.SetNickname(mUserName);
    if (client.IsConnected()) {
        client.JoinOrCreateRoom(kRoom);
    } else {
        client.gameVersion = "1";
        client.Connect();
    }
}

void NetworkSample::OnConnected() {
    Log::Info("OnConnectedToMaster user {}", mUserName);
    rooms::Client::Get().JoinOrCreateRoom(kRoom);
}

void NetworkSample::OnDisconnected(rooms::DisconnectCause cause) {
    Log::Info("OnDisconnected with reason {}", rooms::NameOf(cause));
}

void NetworkSample::OnJoinRoomFailed(const rooms::Failure& failure) {
    Log::Info("OnJoinRoomFailed code {} message {}", failure.Code(), failure.Message());
}

void NetworkSample::OnJoinedRoom() {
    rooms::Client& client = rooms::Client::Get();
    const rooms::Room& room = *client.CurrentRoom();
    Log::Info("OnJoinedRoom room {}", room.name);
    // The spawn point moves 3 along x with the player count: a count of 1 gives -32, a count of 2
    // gives -29.
    client.Instantiate(VehiclePrefabName, {{3.f * static_cast<float>(room.PlayerCount()) - 35.f, 0.05f, 0.f}});
}

void NetworkSample::drawGui() {
    window("Network", {10.f, 10.f, 125.f, 150.f}, [this] {
        if (rooms::Client::Get().InRoom()) return drawRoom();
        debug::TextField("##name", mUserName, kLongestName);
        // Disabled once connected, so a second press cannot start another join while the room is
        // being entered.
        debug::EnabledIf(!rooms::Client::Get().IsConnected(), [this] {
            if (debug::Button("Join")) join();
        });
    });
}

void NetworkSample::drawRoom() {
    rooms::Client& client = rooms::Client::Get();
    debug::Label(fmt::format("Ping:{} ms", client.PingMs()));
    debug::Label(fmt::format("In:{:.1f} kb/s", static_cast<double>(lastSecond.bytesIn) / kKilobyte));
    debug::Label(fmt::format("Out:{:.1f} kb/s", static_cast<double>(lastSecond.bytesOut) / kKilobyte));
    debug::Label(extraLag < 1.f ? "ExtraLag:-" : fmt::format("ExtraLag:{:.0f} ms", extraLag));
    if (debug::Slider("##lag", extraLag, 0.f, kMostLag)) {
        // The slider holds milliseconds, the simulation takes seconds: 250 becomes 0.25. Anything
        // below 1 ms counts as none, as in the label above.
        client.Simulate({.extraRoundTrip = extraLag < 1.f ? 0. : extraLag / 1000.});
    }
}

}  // namespace Durvane
