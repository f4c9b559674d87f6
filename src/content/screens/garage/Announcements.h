#pragma once

struct GarageLayout;

/// What greets the player in the garage: the new-car popup, and the invitation to the social page after a drive.
void BuildAnnouncements(GarageLayout& garage);
