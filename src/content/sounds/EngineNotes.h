#pragma once

#include "engine/audio/AudioClip.h"

enum class EngineLayout { InlineFour, InlineSix, V6, V8, FlatSix, V12, Diesel };

namespace sounds {

/// A loop of an engine turning at `rpm`, pulling hard or coasting. Equal calls return the same clip.
AudioClipPtr EngineNote(EngineLayout layout, float rpm, bool underLoad);

}  // namespace sounds
