/*
 * Declares the call that enters the pooling types into a registry.
 */
#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::PersistentObjectPooling {
void RegisterPersistentObjectPoolingTypes(ReflectionUtilities::TypeRegistry& registry);
}
