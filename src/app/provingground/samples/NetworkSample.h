#pragma once

#include "game/vehicle/track/GuiComponent.h"
#include "net/rooms/Client.h"

namespace Durvane {

/// A bare lobby for trying cars over the network, with traffic figures and simulated lag.
class NetworkSample : public GuiComponent, public rooms::Listener {
public:
    int SendRate = 50;  ///< a second
    std::string VehiclePrefabName = "hbFwdNetwork";
    std::string mUserName = "Player";

    void join();

private:
    void OnCreate() override;
    void drawGui() override;
    void drawRoom();

    void OnConnected() override;
    void OnDisconnected(rooms::DisconnectCause cause) override;
    void OnJoinRoomFailed(const rooms::Failure& failure) override;
    void OnJoinedRoom() override;

    rooms::Traffic lastSecond;
    float extraLag = 0.f;  ///< ms, there and back
};

}  // namespace Durvane
