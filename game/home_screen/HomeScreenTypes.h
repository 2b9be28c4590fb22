/*
 * Declares the function that takes the reflection registry for the home screen's types.
 */
#pragma once

#include "base/reflection/Forward.h"

namespace Client::MainFlow {

void RegisterHomeScreenTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MainFlow
