#pragma once

class Box;
class Object;
class UIManager;
namespace TandemMode {
class TandemStageSelectUI;
}

/// The list of tandem stages, over the drive, and its "Stages" button on the pause panel.
TandemMode::TandemStageSelectUI& BuildStageList(Object& holder, UIManager& menu, Box& pausePanel);
