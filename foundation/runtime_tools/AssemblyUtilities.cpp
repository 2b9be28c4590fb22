#include "foundation/runtime_tools/AssemblyUtilities.h"

namespace KorvaneModules::RuntimeTools {

const IAssemblyScanner& AssemblyUtilities::Scanner() {
    static const AssemblyScanner scanner;
    return scanner;
}

const AssemblyInfo* AssemblyUtilities::GetPlayAssembly() {
    return Scanner().GetRuntimeAssembly();
}

} // namespace KorvaneModules::RuntimeTools
