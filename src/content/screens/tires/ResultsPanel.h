#pragma once

class Object;

/// The results of the tire challenge, on a canvas above the HUD, the touch controls and the pause button. Its
/// `ResultsUI` lies outside the panel that it shows.
void BuildChallengeResults(Object& holder);
