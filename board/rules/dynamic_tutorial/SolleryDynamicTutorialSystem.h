#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/tutorials/DynamicTutorials.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::DynamicLevelTutorials {
class DynamicTutorialData;
class DynamicTutorialSystem;
} // namespace KorvaneModules::DynamicLevelTutorials

namespace BoardEngine {

class IBoardInput;

// Whoever shows a hint: the board view registers one when it is initialised.
class IDynamicTutorialHandler {
public:
    virtual ~IDynamicTutorialHandler() = default;
    // Shows the hint; ends when it is done.
    virtual Fibers::Routine
    Handle(const KorvaneModules::DynamicLevelTutorials::DynamicTutorialData& data) = 0;
};

// Hands the board's hint decisions to the registered handler. The handler's routine runs on a fiber
// of its own, stepped with the board tick, and the board refuses taps while it runs. A hint
// decided while no handler is registered is dropped.
class SolleryDynamicTutorialSystem final : public ITickableSystem, public IInputBlockingSystem {
public:
    SolleryDynamicTutorialSystem(
        KorvaneModules::DynamicLevelTutorials::DynamicTutorialSystem& dynamicTutorialSystem,
        IBoardInput& boardInput);

    void Start() override {}
    void Tick() override { fiber_.Step(); }
    bool IsBlockingInput() const override { return isBlockingInput_; }
    // Replaces an earlier handler; the handler must outlive the board or unregister with null.
    void RegisterDynamicTutorialHandler(std::shared_ptr<IDynamicTutorialHandler> handler) {
        dynamicTutorialHandler_ = std::move(handler);
    }

private:
    void
    OnDynamicTutorialShouldBeShown(const KorvaneModules::DynamicLevelTutorials::DynamicTutorialData& data);
    Fibers::Routine Show(std::shared_ptr<IDynamicTutorialHandler> handler,
                         KorvaneModules::DynamicLevelTutorials::DynamicTutorialData data);

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    std::shared_ptr<IDynamicTutorialHandler> dynamicTutorialHandler_;
    bool isBlockingInput_ = false;
    Engine::Subscription shouldBeShown_;
};

// Every tutorial scenario under the resources folder "DynamicTutorialTesting", for trying hints
// out. A file that is not a scenario is skipped with a logged error.
class DynamicTutorialScenariosTestResourcesLoader final
    : public KorvaneModules::DynamicLevelTutorials::IDynamicTutorialScenariosLoader {
public:
    static constexpr const char* FOLDER = "DynamicTutorialTesting";
    std::vector<std::shared_ptr<const KorvaneModules::DynamicLevelTutorials::IDynamicTutorialScenario>>
    Load() override;
};

} // namespace BoardEngine
