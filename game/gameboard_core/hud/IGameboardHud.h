#pragma once

#include <memory>

namespace Engine {
class Camera;
}
namespace BoardEngine {
class ICollectGoalPanel;
class IGameboardSession;
} // namespace BoardEngine

namespace BrisevaleGameboardGameCore {

// The heads-up display over a board: the goal panel the visual board flies goals into, set up
// once per level session.
class IGameboardHud {
public:
    virtual ~IGameboardHud() = default;
    virtual BoardEngine::ICollectGoalPanel* CollectGoalPanel() const = 0;
    virtual void Setup(std::shared_ptr<BoardEngine::IGameboardSession> session,
                       Engine::Camera* boardCamera) = 0;
};

} // namespace BrisevaleGameboardGameCore
