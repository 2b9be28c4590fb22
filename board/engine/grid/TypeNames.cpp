/*
 * Looks classes up in the default type registry, with a fixed placeholder or the caller's own
 * answer for a class it does not hold.
 */
#include "board/engine/grid/TypeNames.h"

#include "base/reflection/TypeRegistry.h"

namespace BoardEngine {

namespace {
const char* const kUnregistered = "<unregistered>";
}

std::string TypeNames::ShortName(std::type_index type) {
    const auto* info = KorvaneModules::ReflectionUtilities::TypeRegistry::Default().Find(type);
    return info ? info->Name() : kUnregistered;
}

std::string TypeNames::FullName(std::type_index type) {
    const auto* info = KorvaneModules::ReflectionUtilities::TypeRegistry::Default().Find(type);
    return info ? info->FullName() : kUnregistered;
}

bool TypeNames::IsInterface(std::type_index type, bool isAbstract) {
    const auto* info = KorvaneModules::ReflectionUtilities::TypeRegistry::Default().Find(type);
    // A type_index cannot tell whether its class is abstract, so the caller supplies that.
    return info ? info->IsInterface() : isAbstract;
}

} // namespace BoardEngine
