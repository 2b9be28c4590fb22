#pragma once

#include "base/reflection/Forward.h"

#include <string>

namespace KorvaneModules::RuntimeConsole {

// "Reflection" "ExecuteMethod": runs any parameterless method by its type's and its own name, a
// static one directly, an instance one on a fresh object of its type. Failures are raised with
// their messages for the console to show.
class ReflectionCommands {
public:
    // "null" as the namespace matches the type in any namespace, or in none.
    static void ExecuteMethod(std::string nameSpace, std::string typeName, std::string methodName);
    // The same over the types of one registry (the default one when null).
    static void ExecuteMethodIn(const ReflectionUtilities::TypeRegistry* registry,
                                const std::string& nameSpace, const std::string& typeName,
                                const std::string& methodName);
};

// The command, in the runtime-console package.
void RegisterReflectionCommandTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RuntimeConsole
