#pragma once

#include "base/reflection/Forward.h"
#include "boot/composition/BootPlugins.h"

namespace Client {

// The board game core's part of the start-up: the board engine's services bound for every
// consumer, and the game core's composers after the game's own.
class BrisevaleGameboardGameCoreBootStrapping final : public Code::BootStrapping::IBootPlugin {
public:
    void ConfigureDI(KorvaneModules::DI::IDIConfiguration& diConfiguration) override;
    void AddTypesForBoot(Code::BootStrapping::TypeList& types) override;
};

// The game core's types and the board engine interfaces the plug-in binds.
void RegisterGameboardGameCoreBootTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client
