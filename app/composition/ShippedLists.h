#pragma once

#include <string>

namespace Code::BootStrapping {

// The shipped lists the loaders read, as the game's modules declare them, in the modules' order:
// each a line per entry ending in a line feed. The build writes them into the resources
// (app/shipped_lists), so no feature keeps a line of its own in them by hand.

// "Configurations/BakedConfigurationModules": "<module key>;<record type>" per configuration module.
std::string BakedConfigurationModulesText();
// "FeatureManager/FeatureManagerBakedCustomDataTypes": "<feature type>;<instance data>;<type data>".
std::string BakedCustomDataTypesText();

} // namespace Code::BootStrapping
