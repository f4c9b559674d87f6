#pragma once

#include "game/common/SingeltonBase.h"

/// Acts on the links that open the game or reach it while it runs. The only one it knows leads to the Ramadan
/// rewards; outside the garage it waits for the garage.
class DeeplinkManager : public SingeltonBase<DeeplinkManager> {
public:
    void ProcessDeeplink(std::string_view url);
    void ShowRamadanPopup();

    /// Also works without a manager.
    static void OpenRamadanPopup();
    static bool IsGarageScene();

private:
    void OnCreate() override;
    void OnStart() override;

    Routine WaitForGarage();
    Routine ReplayAfterSceneLoad(std::string sceneName);

    bool isLinkPending = false;
};
