#pragma once

class GameManager;
class UIManager;

/// Builds the cameras and the controls of a free-roam scene, and hands them to its session and its menu.
void BuildDriverView(GameManager& session, UIManager& menu);
