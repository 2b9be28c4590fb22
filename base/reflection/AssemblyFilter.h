#pragma once

#include <cstdint>

namespace KorvaneModules::ReflectionUtilities {

// Which package assembly groups a query covers.
enum class AssemblyFilter : std::int32_t {
    Runtime = 0,
    Editor = 1,
    Production = 2,
    RuntimeTests = 3,
    EditorTests = 4,
    Tests = 5,
    All = 6,
};

// The simple name of the game's own assembly; its editor companion appends "-Editor".
inline constexpr const char* GameAssemblySimpleName = "Brisevale";
// The maker's package assemblies.
inline constexpr const char* KorvanePackagePrefix = "com.zarozudidado.";

} // namespace KorvaneModules::ReflectionUtilities
