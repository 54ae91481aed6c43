// TypeName: the readable name of a class, for the lines the singletons log.
#pragma once

#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return DemangledTypeName(typeid(T));
}
