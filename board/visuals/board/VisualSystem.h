#pragma once

#include "platform/engine/core/Component.h"

namespace BoardEngine {

class GameBoard;
class VisualBoard;

// A board-wide visual system: a component on the visual board's object, initialised by it after
// the initial piece views exist.
class VisualSystem : public Engine::ScriptBehaviour {
public:
    virtual void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) = 0;
    virtual void CleanUp() {}

protected:
    VisualSystem() = default;
    VisualSystem(const VisualSystem& other) : ScriptBehaviour(other) {}
};

} // namespace BoardEngine
