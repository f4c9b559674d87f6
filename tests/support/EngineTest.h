#pragma once

#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/LogWatcher.h"

/// For tests that build their own objects in an empty scene.
class EngineTest : public testing::Test, public HeadlessEngine {};
