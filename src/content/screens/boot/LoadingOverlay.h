/*
 * Declares the builder of the overlay shown during scene changes.
 */
#pragma once

class SceneLoadingManager;

void BuildLoadingOverlay(SceneLoadingManager& manager);
