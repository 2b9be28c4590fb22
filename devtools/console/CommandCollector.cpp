/*
 * Turns the console markers on static methods into a sequence of commands. Collect only builds the
 * query; the scan and the copying of markers run inside the returned sequence when it is
 * enumerated.
 */
#include "devtools/console/CommandCollector.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"

#include <vector>

namespace KorvaneModules::RuntimeConsole {

using namespace ReflectionUtilities;

CommandCollector::CommandCollector(std::shared_ptr<IAssembliesScanner> assembliesScanner,
                                   TypeRegistry* registry)
    : assembliesScanner_(std::move(assembliesScanner)),
      registry_(registry != nullptr ? registry : &TypeRegistry::Default()) {}

Enumerable<ConsoleCommand> CommandCollector::Collect() const {
    QueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    query.HasAttributes = {registry_->TypeOf<ConsoleCommand>()};
    query.BindingFlags = BindingFlags::Static | BindingFlags::Public | BindingFlags::NonPublic;
    // The lambda captures its own scanner pointer and query instead of this, so the sequence stays
    // usable after the collector is destroyed.
    auto scanner = assembliesScanner_;
    return Enumerable<ConsoleCommand>([scanner, query] {
        std::vector<ConsoleCommand> commands;
        for (const auto& method : scanner->GetMethods(query)) {
            const MethodInfo* methodInfo = method->MethodInfo();
            for (const Attribute& attribute : methodInfo->Attributes()) {
                const ConsoleCommand* declared = attribute.As<ConsoleCommand>();
                if (declared == nullptr) continue;
                // Working on a copy leaves the marker stored on the method untouched; a method
                // with two markers yields two commands sharing one methodInfo.
                ConsoleCommand command = *declared;
                command.methodInfo = methodInfo;
                commands.push_back(std::move(command));
            }
        }
        return commands;
    });
}

} // namespace KorvaneModules::RuntimeConsole
