#pragma once

class Box;
class Object;

/// The frames-a-second read-out, in the middle of the bottom edge of `canvas`.
Box& BuildFrameCounter(Object& canvas);
