#pragma once

/// Enters every scene and template of the game into the content catalogue.
void RegisterContent();
