/*
 * Converts the float experience total to int through `math::ToInt`.
 */
#include "game/playerdata/records/PlayerData.h"

#include "engine/math/Scalar.h"

int PlayerProgress::WholeXP() const {
    return math::ToInt(XP);
}
