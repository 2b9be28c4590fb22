/*
 * Declares the call that adds the progressor package's types to a registry.
 */
#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::Progressor {
void RegisterProgressorTypes(ReflectionUtilities::TypeRegistry& registry);
}
