#pragma once

#include <string>

#include "engine/math/Pose.h"

class Object;

namespace rooms {

/// Where the room client gets the objects that players instantiate by name. The name comes from a peer.
class TemplatePool {
public:
    virtual ~TemplatePool() = default;

    /// Null when there is no such template. The object must carry a `View`.
    virtual Object* Instantiate(const std::string& name, const Pose& pose) = 0;
    virtual void Destroy(Object& object) = 0;
};

}  // namespace rooms
