#pragma once

// The board-side booster services the board screen works with (the game core's booster package
// implements them), and the screen's handler that the board tutorials' use-booster steps call.

#include "core/fibers/Routine.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class TutorialStepUseBooster;
}

namespace BrisevaleGameboardGameCore {

// What a tutorial's use-booster step asks of the screen it runs on.
class IUseBoosterStepHandler {
public:
    virtual ~IUseBoosterStepHandler() = default;
    virtual std::function<void()>& BoosterActivated() = 0;
    virtual std::function<void()>& BoosterSelected() = 0;
    virtual void Initialize(const BoardEngine::TutorialStepUseBooster& data) = 0;
    virtual void DisableBoosterInput() = 0;
    virtual void EnableBoosterInput() = 0;
    virtual Fibers::Routine WaitForBooster(const BoardEngine::TutorialStepUseBooster& data,
                                           std::function<Fibers::Routine()> customInbetweenLogic) = 0;
};

// Where the board tutorials' use-booster steps find the handler of the screen being played.
// One screen at a time installs its handler and takes it away when it goes.
class UseBoosterStepHandlers {
public:
    static void Install(std::shared_ptr<IUseBoosterStepHandler> handler) { Slot() = std::move(handler); }
    static const std::shared_ptr<IUseBoosterStepHandler>& Installed() { return Slot(); }
    // Only the screen that installed the handler clears it.
    static void Reset(const IUseBoosterStepHandler* handler) {
        if (Slot().get() == handler) Slot().reset();
    }

private:
    static std::shared_ptr<IUseBoosterStepHandler>& Slot() {
        static std::shared_ptr<IUseBoosterStepHandler> handler;
        return handler;
    }
};

} // namespace BrisevaleGameboardGameCore
