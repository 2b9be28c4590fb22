#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace BoardEngine {

class IBoosterDefinition;
class IGameBoard;

// One run of a booster, with its own start and finish events.
class BoosterEventsContainer {
public:
    BoosterEventsContainer(IBoosterDefinition& definition, IGameBoard& board, Coord target)
        : definition_(definition), board_(board), target_(target) {}

    IBoosterDefinition& BoosterDefinition() const { return definition_; }
    Coord Target() const { return target_; }
    Engine::Signal<BoosterEventsContainer*, Coord>& BoosterStarted() { return boosterStarted_; }
    Engine::Signal<BoosterEventsContainer*>& BoosterFinished() { return boosterFinished_; }

    // Taken by shared pointer so the container lives as long as its routine.
    static Fibers::Routine Run(std::shared_ptr<BoosterEventsContainer> container);

private:
    IBoosterDefinition& definition_;
    IGameBoard& board_;
    Coord target_;
    Engine::Signal<BoosterEventsContainer*, Coord> boosterStarted_;
    Engine::Signal<BoosterEventsContainer*> boosterFinished_;
};

} // namespace BoardEngine
