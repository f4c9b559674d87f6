#pragma once

#include <functional>
#include <source_location>

class FrameStepper;

/// Steps slowly until the condition holds, for news that no request of the game is waiting
/// for, such as what another player did. Throws after 30 s.
void AwaitNetwork(FrameStepper& stepper, const std::function<bool()>& condition,
                  std::source_location where = std::source_location::current());
