#pragma once

/// Adds the ad managers and their router to the current scene, over the local providers.
void BuildAdManagers();

/// Adds the managers of ads, analytics, links and notifications. They survive scene loads, and start by themselves.
void BuildServiceManagers();
