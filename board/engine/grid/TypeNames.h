#pragma once

#include <string>
#include <typeindex>

namespace BoardEngine {

// Class names for messages, from the type registry (registered names, never the compiler's).
// An unregistered type reads as "<unregistered>".
struct TypeNames {
    static std::string ShortName(std::type_index type);
    static std::string FullName(std::type_index type);
    // Registered as an interface; an unregistered type counts as one when it is abstract.
    static bool IsInterface(std::type_index type, bool isAbstract);
};

} // namespace BoardEngine

namespace BoardEngine {
// The run-time class of an object, for exact-class look-ups.
template <class T> std::type_index RuntimeType(const T& object) {
    return std::type_index(typeid(object));
}
} // namespace BoardEngine
