#pragma once

#include <memory>

namespace BoardEngine {
class IGameboardSession;
}

namespace BoardEngineLevelTesting {

// One level played by the level tester: the tools that watch its flows reach its board session.
class IRaviZezu {
public:
    virtual ~IRaviZezu() = default;
    virtual std::shared_ptr<BoardEngine::IGameboardSession> GameboardSession() const = 0;
};

} // namespace BoardEngineLevelTesting
