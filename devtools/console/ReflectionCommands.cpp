/*
 * Runs a method picked by name at run time and registers that ability as a console command. The
 * command's entry point forwards its three strings to a variant that takes a registry, which
 * resolves the type, then the method, then an object if the method needs one. Type and method must
 * each match exactly once; otherwise an exception leaves before anything is invoked. The outcome
 * goes to the log and is not returned to the caller.
 */
#include "devtools/console/ReflectionCommands.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "devtools/console/ConsoleValues.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <vector>

namespace KorvaneModules::RuntimeConsole {

using namespace ReflectionUtilities;

namespace {

const KorvaneLogging::NamedLogCategory& ReflectionLog() {
    static const KorvaneLogging::NamedLogCategory category("Reflection");
    return category;
}

// Collects all matches before deciding, so an ambiguous name is refused and not settled by scan
// order. With a type Foo in both A and B, "A" yields one match, while "null" skips the namespace
// test, yields two and throws.
const TypeInfo* FindType(const TypeRegistry* registry, const std::string& nameSpace,
                         const std::string& typeName) {
    const auto scanner = RuntimeAssembliesScannerFactory::Create(registry);
    std::vector<const TypeInfo*> matches;
    for (const auto& type : scanner->GetTypes(TypeQueryObject{})) {
        const TypeInfo* info = type->TypeHandle();
        // A scanned type may have no handle, so the null test has to come before the name is read.
        if (info == nullptr || info->Name() != typeName) continue;
        if (nameSpace != "null" && info->Namespace() != nameSpace) continue;
        matches.push_back(info);
    }
    if (matches.empty()) throw System::InvalidOperationException("Found no matching types");
    if (matches.size() > 1) throw System::InvalidOperationException("Found more than one matching type");
    return matches.front();
}

} // namespace

void ReflectionCommands::ExecuteMethod(std::string nameSpace, std::string typeName, std::string methodName) {
    ExecuteMethodIn(nullptr, nameSpace, typeName, methodName);
}

void ReflectionCommands::ExecuteMethodIn(const TypeRegistry* registry, const std::string& nameSpace,
                                         const std::string& typeName, const std::string& methodName) {
    const TypeInfo* type = FindType(registry, nameSpace, typeName);
    // Names alone are compared: overloads Run() and Run(int) count as two matches and are refused,
    // although Run() by itself would qualify.
    std::vector<const MethodInfo*> methods;
    for (const MethodInfo* method : type->GetMethods(AllMembers))
        if (method->Name() == methodName) methods.push_back(method);
    if (methods.empty()) throw System::InvalidOperationException("Found no matching method");
    if (methods.size() > 1) throw System::InvalidOperationException("Found ore than one matching method");
    const MethodInfo* method = methods.front();
    if (!method->Parameters().empty())
        throw System::InvalidOperationException("Method takes parameters, this is not supported");

    ObjectRef result;
    if (method->IsStatic()) {
        result = method->Invoke({}, {});
    } else {
        // The object is built from the declaring type, so a method declared by a base of the named
        // type runs on a base object, and that base needs the parameterless constructor.
        const TypeInfo* declaring = method->DeclaringType();
        bool hasParameterless = false;
        for (const ConstructorInfo* constructor : declaring->GetConstructors(AllMembers))
            hasParameterless = hasParameterless || constructor->Parameters().empty();
        if (!hasParameterless)
            throw System::InvalidOperationException(
                "Found no parameterless constructor for method's declaring type");
        result = method->Invoke(declaring->CreateInstance(), {});
    }
    // Debug lies below the Info threshold of the console's log copy, but a typed command's lines
    // are printed at any level, so the result still appears there.
    if (result) {
        KorvaneLogging::Log::Debug(ReflectionLog(), [&result] {
            return System::Format("Result: {0}", ConsoleValues::ToText(result));
        });
    } else {
        KorvaneLogging::Log::Info(ReflectionLog(), [] { return std::string("No result"); });
    }
}

void RegisterReflectionCommandTypes(TypeRegistry& registry) {
    registry.Assembly("com.zarozudidado.runtime-console")
        .Class<ReflectionCommands>("KorvaneModules.RuntimeConsole.ReflectionCommands")
        .Static()
        .StaticMethod("ExecuteMethod", &ReflectionCommands::ExecuteMethod,
                      {.Parameters = {"namespace", "typeName", "methodName"},
                       .Attributes = {Attr(ConsoleCommand(
                           "Reflection", "ExecuteMethod",
                           "Executes the specified method. Enter \"null\" for namespace if class has none",
                           ConsoleCommandOptions::None))}});
}

} // namespace KorvaneModules::RuntimeConsole
