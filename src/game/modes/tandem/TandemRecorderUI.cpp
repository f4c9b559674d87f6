/*
 * Samples the player's car at a fixed rate into `_frames` and offers buttons to save, list, play
 * and delete runs. OnStart prepares the buffer, the preview ghost and the interface; OnFixedUpdate
 * then adds frames while `_isRecording` is set. Saving, listing and deleting go through
 * TandemReplaySaver, and playback through the ghost. OnUpdate polls the recording and playback
 * states and adjusts the buttons, so the code that starts or stops either need not touch them.
 * Results are reported through Status, whose timer clears the line again.
 */
#include "game/modes/tandem/TandemRecorderUI.h"

#include "engine/core/DateTime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemStyle.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace TandemMode {

namespace {

constexpr float kStatusSeconds = 3.f;
// A third of a second at 30 fps; DoSave refuses anything shorter.
constexpr int kLeastFrames = 10;
constexpr const char* kStartLabel = "● START REC";
/// Below the corner's buttons: the pause button, and the car door's button under it, which the panel would otherwise
/// cover.
constexpr Vec2 kMainInset{20.f, 240.f};

Button& PanelButton(Object& parent, std::string text, Color color, float width, float height, float font) {
    auto& button = ui::Button(parent, std::move(text)).Colors(color, theme::kWhite).Size(width, height);
    if (button.label) button.label->FontSize(font).Rich();
    return button;
}

/// As wide as given, and at least as high: the buttons keep the theme's touch size, so it grows to hold them.
Box& Panel(Object& canvas, std::string name, float width, float height) {
    auto& panel =
        ui::Column(canvas, 10).Named(std::move(name)).Width(width).MinSize(width, height).At(Anchor::Center).Pad(20);
    panel.Background(style::kPanel);
    panel.GetObject().SetActive(false);
    return panel;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The length counts both ends: in "  my run " the first kept index is 2 and the last is 7,
    // which gives 6 characters.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void TandemRecorderUI::OnStart() {
    // Worked out once, so `fps` has to be set before the component starts. The lower bound of 1
    // prevents a division by zero.
    _recordInterval = 1.f / static_cast<float>(std::max(fps, 1));
    // Room for a full run, 180 * 30 + 1 = 5401 frames by default, so that the buffer need not grow
    // while the car is driven.
    _frames.reserve(static_cast<size_t>(maxRecordSeconds * static_cast<float>(std::max(fps, 1))) + 1);
    // May find nothing yet; ToggleRec looks again when the record button is pressed.
    _vehicle = scene::Find<Durvane::Vehicle>();
    // A ghost of its own: the drive's mode may be chasing another.
    _ghost = scene::NewObject("TandemGhost_Auto").Add<TandemGhost>();
    BuildInterface();
}

void TandemRecorderUI::BuildInterface() {
    auto& canvas = ui::HudCanvas("RecUI", 100, &GetObject());
    auto& main = ui::Column(canvas, 6).Named("M").Size(220, 160).At(Anchor::TopRight, kMainInset).Pad(8);
    _mainPanel = main.GetObject();
    auto& record = PanelButton(main, kStartLabel, style::kButton, 200, 35, 16).Named("B");
    record.OnClick(*this, &TandemRecorderUI::ToggleRec);
    _recordLabel = record.label;
    PanelButton(main, "SAVE REPLAY", style::kButton, 200, 35, 16)
        .Named("B")
        .OnClick(*this, &TandemRecorderUI::OpenSave);
    PanelButton(main, "GHOSTS", style::kButton, 200, 35, 16).Named("B").OnClick(*this, &TandemRecorderUI::OpenList);
    auto& stop = PanelButton(main, "STOP GHOST", style::kFailed, 200, 35, 16).Named("B");
    stop.OnClick(*this, &TandemRecorderUI::StopGhost);
    // Starts hidden, in line with `_lastGhost` being false; OnUpdate shows it once the ghost
    // plays.
    stop.GetObject().SetActive(false);
    _stopGhostButton = stop;

    _statusText = style::HudText(canvas, " ", "St", 22, Align::Center, {500, 50}).At(Anchor::Bottom, {0, 80});

    auto& save = Panel(canvas, "Sv", 400, 200);
    _savePanel = save.GetObject();
    ui::Label(save, "SAVE REPLAY").FontSize(24).Tint(theme::kWhite).Centered().Size(360, 40);
    auto& name = ui::InputField(save, "Enter name...").Named("I").Size(360, 45);
    if (name.background) name.background->Tint(style::kField);
    // A first value only: OpenSave puts in a name made from the time whenever its button opens the
    // panel.
    name.SetTextWithoutNotify("my_drift");
    if (name.placeholder) name.placeholder->Tint(theme::kWhite.WithAlpha(0.3f));
    _nameInput = name;
    auto& buttons = ui::Row(save, 10).Named("R").Width(360).MinSize(360, 50);
    PanelButton(buttons, "CANCEL", style::kButton, 175, 50, 17).Cancels().Hides(save.GetObject());
    PanelButton(buttons, "SAVE", style::kDone, 175, 50, 17).OnClick(*this, &TandemRecorderUI::DoSave);

    auto& list = Panel(canvas, "Ls", 450, 400);
    _listPanel = list.GetObject();
    ui::Label(list, "SAVED REPLAYS").FontSize(24).Tint(theme::kWhite).Centered().Size(400, 40);
    auto& scroll = ui::List(list, 6).Named("Sc").Size(410, 280);
    _listContent = scroll.content->GetObject();
    PanelButton(list, "CLOSE", style::kButton, 200, 45, 17).Cancels().Hides(list.GetObject()).AlignSelf(Align::Center);
}

void TandemRecorderUI::OnFixedUpdate() {
    if (!_isRecording || !_vehicle) return;
    _recordTimer += Time::Delta();
    if (_recordTimer < _recordInterval) return;
    // Subtracting the interval, rather than resetting to 0, carries the remainder over and keeps
    // the average rate. With 0.02 s steps and a 0.0333 s interval, the timer reaches 0.04 on the
    // second step, records, and keeps 0.0067.
    _recordTimer -= _recordInterval;
    // Advances by whole intervals, so frame times are evenly spaced even though the physics steps
    // do not line up with them. The first frame is stamped one interval in, not 0.
    _elapsed += _recordInterval;
    _frames.push_back(TandemReplaySaver::RecordFrame(*_vehicle, _elapsed));
    // Reaching the limit ends the run as the button would, and the frames stay ready to save.
    if (_elapsed >= maxRecordSeconds) StopRec();
}

void TandemRecorderUI::OnUpdate() {
    if (_recordLabel) {
        if (_isRecording) {
            const int seconds = static_cast<int>(_elapsed);
            // Formats the text once a second instead of once a frame; 75 s reads as 01:15.
            if (seconds != _lastSecs) {
                _lastSecs = seconds;
                _recordLabel->SetText(
                    fmt::format("<color=#FF4444>●</color> STOP {:02}:{:02}", seconds / 60, seconds % 60));
            }
        } else if (_lastRec) {
            // Runs on the first update after a recording ends, whether by button, time limit or
            // save. Resetting `_lastSecs` makes the next recording draw 00:00 at once.
            _recordLabel->SetText(kStartLabel);
            _lastSecs = -1;
        }
    }
    _lastRec = _isRecording;
    // Polled because playback may end without the stop button being pressed.
    const bool playing = _ghost && _ghost->IsPlaying();
    if (playing != _lastGhost && _stopGhostButton) _stopGhostButton->GetObject().SetActive(playing);
    _lastGhost = playing;
}

void TandemRecorderUI::ToggleRec() {
    if (!_vehicle) _vehicle = scene::Find<Durvane::Vehicle>();
    if (!_vehicle) return Status("No Vehicle!", style::kFailed);
    if (_isRecording) return StopRec();
    StartRec();
}

void TandemRecorderUI::StartRec() {
    // Drops the previous run, saved or not. Clearing a vector keeps its capacity, so the room
    // reserved in OnStart is still there.
    _frames.clear();
    _recordTimer = 0.f;
    _elapsed = 0.f;
    _isRecording = true;
    Status("Recording!", style::kDone);
}

void TandemRecorderUI::StopRec() {
    // `_frames` is kept: DoSave reads it later, and it lasts until the next StartRec.
    _isRecording = false;
    Status(fmt::format("Stopped — {} frames", _frames.size()), style::kDone);
}

void TandemRecorderUI::OpenSave() {
    // The name goes down to the minute, so two saves within one minute are offered the same name,
    // and both would go to the same file.
    if (_nameInput) _nameInput->SetTextWithoutNotify("drift_" + DateTime::UtcNow().ToLocal().ToString("MMdd_HHmm"));
    SetActive(_savePanel, true);
}

void TandemRecorderUI::DoSave() {
    const std::string name = Trimmed(_nameInput ? _nameInput->GetText() : std::string());
    // Checked before the recording is stopped, so an empty name costs the player nothing and the
    // run goes on.
    if (name.empty()) return Status("Enter a name!", style::kFailed);
    // The frames must be final before they are counted and written. The message from StopRec is
    // replaced at once by the outcome below.
    if (_isRecording) StopRec();
    if (static_cast<int>(_frames.size()) < kLeastFrames) return Status("Not enough data!", style::kFailed);
    const DataHandler* store = DataHandler::TryGetExisting();
    const int car = store ? store->inGameData->CurrentCar : 0;
    if (!TandemReplaySaver::Save(_frames, static_cast<int>(_frames.size()), car, fps, name)) {
        // The failure paths return before the panel is hidden, so the player can correct the name
        // and try again.
        return Status("Failed!", style::kFailed);
    }
    Status("Saved \"" + name + "\"!", style::kDone);
    SetActive(_savePanel, false);
}

void TandemRecorderUI::OpenList() {
    SetActive(_listPanel, true);
    RefreshList();
}

void TandemRecorderUI::RefreshList() {
    if (!_listContent) return;
    // Old rows go first; the method is also called after a deletion and would otherwise list the
    // runs twice.
    _listContent->DestroyChildren();
    const std::vector<std::string> names = TandemReplaySaver::GetSavedReplays();
    if (names.empty()) {
        ui::Label(*_listContent, "No replays yet.").FontSize(16).Tint(theme::kWhite).Centered().Size(400, 60);
        return;
    }
    for (const std::string& name : names) {
        auto& row = ui::Row(*_listContent, 8).Named("R").MinSize(0, 50).Pad({10, 5});
        row.Background(style::kRow);
        ui::Label(row, name).FontSize(17).Tint(theme::kWhite).Ellipsis().Grow();
        // The name is captured by value because `names` is gone by the time the button is pressed.
        PanelButton(row, "▶", style::kDone, 45, 40, 14).Named("Play " + name).OnClick(*this, [this, name] {
            SpawnGhost(name);
        });
        PanelButton(row, "✕", style::kFailed, 45, 40, 14).Named("Delete " + name).OnClick(*this, [this, name] {
            TandemReplaySaver::Delete(name);
            RefreshList();
        });
    }
}

void TandemRecorderUI::SpawnGhost(const std::string& name) {
    const bool playing = _ghost && _ghost->LoadAndPlay(name);
    // The list closes whether or not the replay loads, and the status line tells which it was.
    SetActive(_listPanel, false);
    if (playing) return Status("Ghost: \"" + name + "\"", style::kDone);
    Status("Failed!", style::kFailed);
}

void TandemRecorderUI::StopGhost() {
    if (_ghost) _ghost->Stop();
    Status("Stopped", style::kDone);
}

void TandemRecorderUI::Status(std::string msg, Color c) {
    if (!_statusText) return;
    _statusText->SetText(std::move(msg));
    _statusText->Tint(c);
    // Stops the timer of the previous message, which would otherwise wipe the new one before its 3
    // s are over.
    _clearStatus.Stop();
    _clearStatus = Start(ClearStatusLater());
}

void TandemRecorderUI::Clr() {
    if (_statusText) _statusText->SetText(" ");
}

Routine TandemRecorderUI::ClearStatusLater() {
    co_await Seconds(kStatusSeconds);
    Clr();
}

}  // namespace TandemMode
