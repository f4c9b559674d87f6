#pragma once

class PADLoader;
class SceneLoader;

/// The safety notice and, behind it, what shows until the splash screen has loaded.
void BuildDisclaimer(PADLoader& loader);

/// The progress of fetching content, along the bottom of the screen.
void BuildPreloadStrip(SceneLoader& loader);
