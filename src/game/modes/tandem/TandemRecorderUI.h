#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/modes/tandem/TandemReplaySaver.h"

class Button;
class InputField;
class Label;
namespace Durvane {
class Vehicle;
}

namespace TandemMode {

class TandemGhost;

/// A panel for making tandem runs in a drive: it records the car for up to three minutes, saves the run under a name,
/// lists the saved runs, and plays one back as a ghost of its own, or deletes it. It builds its screen when it starts.
class TandemRecorderUI : public Component {
public:
    int fps = 30;
    float maxRecordSeconds = 180.f;  ///< s

    bool IsRecording() const { return _isRecording; }
    const std::vector<TandemReplaySaver::ReplayFrame>& Frames() const { return _frames; }
    TandemGhost* PreviewGhost() const { return _ghost; }

    void ToggleRec();
    void StartRec();
    void StopRec();
    void DoSave();
    void SpawnGhost(const std::string& name);
    void RefreshList();
    /// Shows the message for 3 s.
    void Status(std::string msg, Color c);
    void Clr();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void BuildInterface();
    void OpenSave();
    void OpenList();
    void StopGhost();
    Routine ClearStatusLater();

    Ref<Durvane::Vehicle> _vehicle;
    std::vector<TandemReplaySaver::ReplayFrame> _frames;
    bool _isRecording = false;
    float _recordTimer = 0.f;
    float _elapsed = 0.f;
    float _recordInterval = 1.f / 30.f;
    Ref<TandemGhost> _ghost;
    int _lastSecs = -1;
    bool _lastRec = false;
    bool _lastGhost = false;

    Ref<Object> _mainPanel;
    Ref<Object> _savePanel;
    Ref<Object> _listPanel;
    Ref<Object> _listContent;
    Ref<Label> _statusText;
    Ref<Label> _recordLabel;
    Ref<InputField> _nameInput;
    Ref<Button> _stopGhostButton;
    Job _clearStatus;
};

}  // namespace TandemMode
