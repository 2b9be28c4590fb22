#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::MainFlow {

void RegisterHomeScreenTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MainFlow
