#pragma once

class Box;
class MissionsPanel;

/// The missions page of the rewards window, in `page`.
MissionsPanel& BuildMissionsPage(Box& page);
