#pragma once

#include <functional>
#include <string>

class Object;

/// A recipe for an object and its subtree, made real by `scene::Instantiate`.
struct Template {
    std::string name;

    /// Fills a new object, which already has the name, its parent and its pose.
    std::function<void(Object&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};
