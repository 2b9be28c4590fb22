#pragma once

#include "base/reflection/Enumerable.h"
#include "base/reflection/Forward.h"
#include "core/console/ConsoleCommand.h"

#include <memory>

namespace KorvaneModules::RuntimeConsole {

// Finds every console command declared in the runtime assemblies.
class CommandCollector {
public:
    // `registry` names the marker's type for the scanner's query: the default registry unless the
    // scanner runs over another one.
    explicit CommandCollector(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner,
                              ReflectionUtilities::TypeRegistry* registry = nullptr);

    // Lazy: each enumeration asks the scanner anew. Every marker of a static method (public or
    // not) is yielded with its methodInfo set, in the scanner's order.
    ReflectionUtilities::Enumerable<ConsoleCommand> Collect() const;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner_;
    ReflectionUtilities::TypeRegistry* registry_;
};

} // namespace KorvaneModules::RuntimeConsole
