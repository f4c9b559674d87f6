#pragma once

/// While one lives, create and enable hooks wait, so that a builder can fill a whole subtree's fields first.
/// They run when the outermost scope ends. Scenes and templates are always built inside one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};
