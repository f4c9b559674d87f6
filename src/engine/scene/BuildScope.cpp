/*
 * Pairs each BeginBuild on the world with one EndBuild.
 */
#include "engine/scene/BuildScope.h"

#include "engine/scene/World.h"

BuildScope::BuildScope() {
    World::Get().BeginBuild();
}

BuildScope::~BuildScope() {
    World::Get().EndBuild();
}
