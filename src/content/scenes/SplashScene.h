#pragma once

/// Where the player's session is restored, or the player signs in.
void BuildSplashScene();
