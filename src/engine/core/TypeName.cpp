/*
 * Demangles a type's runtime name and strips it to the bare name; if demangling fails, the raw
 * name is stripped instead.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string TypeNameOf(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Searching back from the first '<' spares the template arguments: "a::Box<b::Item>" becomes
    // "Box<b::Item>".
    if (const size_t scope = name.rfind("::", name.find('<')); scope != std::string::npos) name.erase(0, scope + 2);
    while (name.ends_with('*')) name.pop_back();
    return name;
}
