/*
 * Turns the use of a null handle into an exception naming its pointer type.
 */
#include "engine/core/Ref.h"

#include <stdexcept>

#include "engine/core/TypeName.h"

void Referable::ThrowNullRef(const std::type_info& pointerType) {
    throw std::logic_error("a missing or destroyed " + TypeNameOf(pointerType) + " was used");
}
