#pragma once

#include <optional>

/// The voice's latency is measured between two processes: when this one is started as the listening one, it does that
/// job and gives its exit code.
std::optional<int> RunVoiceListenerIfAsked(int argc, char** argv);
