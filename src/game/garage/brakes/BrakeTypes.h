#pragma once

/// The brake parts that go with a rim. A black rim shows none.
enum class CaliperType { OLD, SPORT, NONE };
enum class DiscType { OLD, SPORT, NONE };
