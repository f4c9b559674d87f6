#pragma once

class UIManager;

/// The pause and settings buttons in the corner of a drive, and the panels that they open.
void BuildPauseMenu(UIManager& menu);
