#pragma once

#include <map>
#include <utility>
#include <vector>

/// How often each car was driven. It iterates as (car index, count) in the order the cars were added, which settles
/// ties for the favourite car.
class PlayCounts {
public:
    using key_type = int;
    using mapped_type = int;

    /// Starts with car 0, never driven.
    PlayCounts() { (*this)[0] = 0; }

    /// Adds a car that is not there yet.
    int& operator[](int car) {
        const auto [position, added] = positions.try_emplace(car, counts.size());
        if (added) counts.emplace_back(car, 0);
        return counts[position->second].second;
    }

    bool contains(int car) const { return positions.contains(car); }
    size_t size() const { return counts.size(); }
    auto begin() const { return counts.begin(); }
    auto end() const { return counts.end(); }

    void clear() {
        counts.clear();
        positions.clear();
    }

private:
    std::vector<std::pair<int, int>> counts;
    std::map<int, size_t> positions;
};
