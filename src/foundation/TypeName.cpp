/*
 * Turns a type's runtime name into a short readable one for the log. DemangledTypeName asks the
 * C++ ABI for the full name, then WithoutQualifiers cuts the enclosing scopes.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {
// "game::(anonymous namespace)::GameManager" → "GameManager": the log reads like the class
// as written. Qualifiers inside template arguments stay.
std::string WithoutQualifiers(const std::string& name) {
    // Only a "::" at depth 0 moves the start, so "a::B<c::D>" becomes "B<c::D>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            depth += 1;
        } else if (c == '>' || c == ')') {
            depth -= 1;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}
}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw ABI name is used.
    return WithoutQualifiers(status == 0 && readable ? std::string(readable.get())
                                                     : std::string(type.name()));
}
