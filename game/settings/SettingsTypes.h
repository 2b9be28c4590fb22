#pragma once

#include "base/reflection/Forward.h"

namespace Code::Settings {

// The settings screen's composers and the interfaces they read and offer.
void RegisterSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::Settings
