#pragma once

#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class PlayerArrestManager;
class Picture;

/// The police driver's buttons on the driving HUD: the siren, and the stop order and the warning from the car's
/// loudhailer.
class PoliceCarUIHandler : public Component {
public:
    std::vector<int> policeIndices;
    Sprite sirenButtonOff;
    Sprite sirenButtonOn;
    Ref<Picture> sirenButtonImage;
    Ref<Object> sirenbuttonObject;  ///< with the two command buttons beside the siren's
    bool voiceCommandPanelOpen = false;
    Key sirenKey = Key::H;
    Key stopOrderKey = Key::J;
    Key warningKey = Key::K;

    void ToggleSiren();
    void PlayStopSound();
    void PlayWarningSound();
    void ToggleVoiceCommandPanel() { voiceCommandPanelOpen = !voiceCommandPanelOpen; }
    bool SirenOn() const { return _siren; }

private:
    void OnEnable() override;
    void OnUpdate() override;

    /// The player's own car, looked for when needed: it comes later than the HUD.
    static PlayerArrestManager* LocalPlayer();

    bool _siren = false;
    bool _sirenButtonReparented = false;
};
