#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::PersistentObjectPooling {
void RegisterPersistentObjectPoolingTypes(ReflectionUtilities::TypeRegistry& registry);
}
