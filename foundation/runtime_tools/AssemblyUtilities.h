#pragma once

#include "foundation/runtime_tools/AssemblyScanner.h"

namespace KorvaneModules::RuntimeTools {

// One process-wide scanner over the default registry, made on first use.
class AssemblyUtilities {
public:
    // The game's own assembly, or null when none is registered.
    static const AssemblyInfo* GetPlayAssembly();
    static const IAssemblyScanner& Scanner();
};

} // namespace KorvaneModules::RuntimeTools
