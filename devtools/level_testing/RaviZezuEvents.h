#pragma once

#include "core/di/SystemComposition.h"
#include "devtools/level_testing/IRaviZezuEvents.h"

#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngineLevelTesting {

// Raises the creation of a play flow to the tools that listen for it.
class IRaviZezuEventEmitter {
public:
    virtual ~IRaviZezuEventEmitter() = default;
    virtual void EmitRaviZezuCreated(RaviZezu* raviZezu) = 0;
};

// The event hub between the level tester's flows and the tools that watch them.
class RaviZezuEvents final : public IRaviZezuEvents, public IRaviZezuEventEmitter {
public:
    Engine::Signal<RaviZezu*>& RaviZezuCreated() override { return created_; }
    void EmitRaviZezuCreated(RaviZezu* raviZezu) override { created_.Raise(raviZezu); }

private:
    Engine::Signal<RaviZezu*> created_;
};

// Offers the event hub. The level tester's flow factory, which emits through it, joins it with
// the tester; until then no flow is created and nothing is raised.
class RaviZezuFactorySystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    std::shared_ptr<IRaviZezuEvents> RaviZezuEvents =
        std::make_shared<BoardEngineLevelTesting::RaviZezuEvents>();
};

void RegisterRaviZezuFactoryTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngineLevelTesting
