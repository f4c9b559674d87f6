#pragma once

/// The weight that one matched term adds to a message's score.
enum class Severity { Low = 1, Medium = 3, High = 5, Extreme = 10 };

/// What becomes of a message, from its score.
enum class ModerationAction { Allow = 0, Censor = 1, Warn = 2, Mute = 3, Ban = 4 };
