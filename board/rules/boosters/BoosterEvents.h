#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class BoosterEventsContainer;
class IBoosterDefinition;

// The board's booster events: views, tutorials, the recorder and board rules hear them.
class BoosterEvents {
public:
    BoosterEvents() = default;
    BoosterEvents(const BoosterEvents&) = delete;
    BoosterEvents& operator=(const BoosterEvents&) = delete;

    Engine::Signal<IBoosterDefinition*>& OnBoosterPlacementStarted() { return onBoosterPlacementStarted_; }
    Engine::Signal<IBoosterDefinition*, Coord>& OnBoosterStarted() { return onBoosterStarted_; }
    Engine::Signal<IBoosterDefinition*>& OnBoosterEnded() { return onBoosterEnded_; }

    // Relays the run's start and finish once each.
    void Track(const std::shared_ptr<BoosterEventsContainer>& container);
    void SignalBoosterPlacementStart(IBoosterDefinition* booster);

private:
    struct Tracked {
        BoosterEventsContainer* container;
        // A run whose fiber was dropped unfinished leaves its entry; it goes with the container.
        std::weak_ptr<BoosterEventsContainer> alive;
        Engine::Subscription started;
        Engine::Subscription finished;
    };
    Tracked* Find(BoosterEventsContainer* container);
    void DropIfDone(BoosterEventsContainer* container);

    Engine::Signal<IBoosterDefinition*> onBoosterPlacementStarted_;
    Engine::Signal<IBoosterDefinition*, Coord> onBoosterStarted_;
    Engine::Signal<IBoosterDefinition*> onBoosterEnded_;
    std::vector<std::unique_ptr<Tracked>> tracked_;
};

} // namespace BoardEngine
