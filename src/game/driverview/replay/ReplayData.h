#pragma once

#include <vector>

#include "game/vehicle/VehicleState.h"

/// A ring of the latest snapshots of a car. Its timeline runs from the oldest, at 0, to the newest.
class ReplayData {
public:
    /// Every slot starts as a copy of `blank`, so that filling it in later allocates nothing.
    ReplayData(int capacity, const Durvane::VehicleState& blank) : frames(std::max(capacity, 1), blank) {}

    /// To be filled in place and then passed to `AddFrame`.
    Durvane::VehicleState& GetNextWriteFrame() { return frames[writeIndex]; }

    void AddFrame(const Durvane::VehicleState& frame) {
        if (&frame != &frames[writeIndex]) frames[writeIndex] = frame;
        writeIndex = (writeIndex + 1) % Capacity();
        if (writeIndex == 0) bufferFilled = true;
    }

    /// By slot, and by position on the timeline.
    const Durvane::VehicleState& GetFrame(int index) const { return frames.at(index); }
    const Durvane::VehicleState& At(int position) const {
        return GetFrame(bufferFilled ? (writeIndex + position) % Capacity() : position);
    }

    int GetWriteIndex() const { return writeIndex; }
    int Length() const { return bufferFilled ? Capacity() : writeIndex; }
    bool IsReady(int minFrames) const { return bufferFilled || writeIndex >= minFrames; }

private:
    int Capacity() const { return static_cast<int>(frames.size()); }

    std::vector<Durvane::VehicleState> frames;
    int writeIndex = 0;
    bool bufferFilled = false;
};
