#pragma once

#include <string_view>

namespace KorvaneModules::Configuration {

// The configuration the game shipped with, built into the executable from the resources folder's
// copy: what every module falls back to when the copy in the resources is damaged or lacks it.
std::string_view ShippedConfigurationText();

} // namespace KorvaneModules::Configuration
