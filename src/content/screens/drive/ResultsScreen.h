#pragma once

class GameManager;

/// The results of a drive, over everything else of the scene, for the session to open.
void BuildResultsScreen(GameManager& session);
