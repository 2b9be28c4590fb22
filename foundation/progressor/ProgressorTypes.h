#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::Progressor {
void RegisterProgressorTypes(ReflectionUtilities::TypeRegistry& registry);
}
