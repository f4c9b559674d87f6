#pragma once

/// The first scene: the disclaimer, and the managers that last for the whole run.
void BuildBootScene();
