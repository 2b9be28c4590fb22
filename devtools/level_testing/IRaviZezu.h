#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace BoardEngine {
class IGameboardSession;
}

namespace BoardEngineLevelTesting {

// One level played by itself: the game view, the tutorial, the attempt and its result, with as
// many continues as the tester asks for until the level is won or given up. The tools that watch
// the tester's flows reach its board session here.
class IRaviZezu {
public:
    virtual ~IRaviZezu() = default;
    virtual std::shared_ptr<BoardEngine::IGameboardSession> GameboardSession() const = 0;
    virtual Fibers::Routine Run() = 0;
};

} // namespace BoardEngineLevelTesting
