#pragma once

class Box;
class Object;

/// The game's name over a pair of skid marks, in the selected language. `size` is the height of its letters.
Box& Wordmark(Object& parent, float size);
