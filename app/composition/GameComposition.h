#pragma once

#include "boot/composition/BootPlugins.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <string>
#include <vector>

namespace KorvaneModules::DI {
class IDIConfiguration;
}

namespace Code::BootStrapping {

// The game's bindings and resolve lists, for the packages the game holds so far; each package
// that lands adds its bindings and its place in the lists, in the game's order.
class GameComposition {
public:
    // `cloudSetup` is the web-service core's set-up: the base URL and shared secret settings.
    // The game's own bindings, with each module's (FeatureModule::ConfigureDI) among them.
    static void
    ConfigureDI(KorvaneModules::DI::IDIConfiguration& diConfiguration, BootPlugins& bootPlugins,
                const KorvaneModules::KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup);
    static TypeList GetTypesToResolveForBootFlow();
    // A new list on each call, the plug-ins' types last.
    static TypeList GetTypesToResolveForFullGame(BootPlugins& bootPlugins);
};

} // namespace Code::BootStrapping
