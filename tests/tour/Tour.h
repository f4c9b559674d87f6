#pragma once

#include <gmock/gmock.h>

#include "engine/text/Language.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"

/// Walks to screens and photographs them. Each `TEST_P(Tour, ...)` runs in English and in Arabic, so it taps by object
/// names and string keys, not by shown text.
class Tour : public testing::TestWithParam<std::string> {
protected:
    Tour();

    /// Lets animations end, then writes build/screenshots/<name>.<language>.png. Fails on a missing string or glyph,
    /// and on text that overflows its box.
    void Shoot(std::string_view name, double settleSeconds = 0.6);

    GameDriver game;
};
