#pragma once

// The reflection's types that other packages name without needing their definition (a pointer, a
// reference, a declared parameter): included instead of declaring them by hand in each file.

namespace KorvaneModules::ReflectionUtilities {
class AssemblyBuilder;
class ConstructorInfo;
class IAssembliesScanner;
class TypeInfo;
class TypeRegistry;
} // namespace KorvaneModules::ReflectionUtilities
