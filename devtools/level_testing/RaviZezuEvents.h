#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "devtools/level_testing/IRaviZezuEvents.h"
#include "devtools/level_testing/RaviZezu.h"

#include <memory>

namespace BoardEngineLevelTesting {

// The event hub between the level tester's flows and the tools that watch them.
class RaviZezuEvents final : public IRaviZezuEvents, public IRaviZezuEventEmitter {
public:
    Engine::Signal<IRaviZezu*>& RaviZezuCreated() override { return created_; }
    void EmitRaviZezuCreated(IRaviZezu* raviZezu) override { created_.Raise(raviZezu); }

private:
    Engine::Signal<IRaviZezu*> created_;
};

// Offers the event hub and the play-flow factory that emits through it. Every build has them;
// only the level tester makes flows.
class RaviZezuFactorySystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    std::shared_ptr<IRaviZezuEvents> RaviZezuEvents =
        std::make_shared<BoardEngineLevelTesting::RaviZezuEvents>();
    std::shared_ptr<IRaviZezuFactory> RaviZezuFactory =
        std::make_shared<BoardEngineLevelTesting::RaviZezuFactory>(
            std::dynamic_pointer_cast<IRaviZezuEventEmitter>(RaviZezuEvents));
};

// Built after the factory's composer, so that the factory exists when the board's data is composed.
class GameboardDataSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit GameboardDataSystemComposer(std::shared_ptr<IRaviZezuFactory> /*raviZezuFactory*/) {}
};

void RegisterRaviZezuFactoryTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngineLevelTesting
