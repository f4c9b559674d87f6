#pragma once

#include <string>
#include <typeinfo>

/// The name of a type as written in the code, without namespaces or pointer marks.
std::string TypeNameOf(const std::type_info& type);
