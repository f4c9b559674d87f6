#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Caption.h"

class Button;
class InputField;
class Label;

/// The addresses of the room service and of the backend, as the player gives them on the Online page. They are kept
/// as `roomsAddress` and `backendAddress` in settings.json, where an empty one stands for the private server inside
/// the game. The game starts again to use new ones. Each backend keeps its own garage, so another backend is only
/// taken once the player has been told so.
class ServerAddressForm : public Component {
public:
    Ref<InputField> roomsAddressField;
    Ref<InputField> backendAddressField;
    Ref<Button> applyButton;  ///< clickable while the fields differ from the file
    Ref<Label> problemText;

    /// Checks the backend's address, asks before it changes, writes both into the file and restarts the game.
    void Apply();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEdited(const std::string&);
    void ShowProblem(Caption problem);
    void Store(const std::string& rooms, const std::string& backend);

    std::string storedRooms;
    std::string storedBackend;
};
