#pragma once

class Box;
class UIManager;

/// The pause and settings buttons in the corner of a drive, and the panels that they open. Gives the pause panel, to
/// which a mode can add its own buttons.
Box& BuildPauseMenu(UIManager& menu);
