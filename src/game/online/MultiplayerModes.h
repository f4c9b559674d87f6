/*
 * Names the online modes, between which panels, lobbies and role checks choose.
 */
#pragma once

enum class MultiplayerModes { Freeroam, Roleplay };
