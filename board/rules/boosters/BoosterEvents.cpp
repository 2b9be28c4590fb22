/*
 * Wraps a booster's run in a fiber that raises its container's start and finish events, and relays
 * both to the board-wide signals. Each tracked container has one entry holding two subscriptions;
 * a relay drops its own subscription once it has been heard, and the entry goes when both are
 * gone.
 */
#include "board/rules/boosters/BoosterEvents.h"

#include "board/rules/boosters/BoosterEventsContainer.h"
#include "board/rules/boosters/IBoosterDefinition.h"

#include <algorithm>

namespace BoardEngine {

Fibers::Routine BoosterEventsContainer::Run(std::shared_ptr<BoosterEventsContainer> container) {
    container->boosterStarted_.Raise(container.get(), container->target_);
    co_yield container->definition_.RunAt(&container->board_, container->target_);
    container->boosterFinished_.Raise(container.get());
}

void BoosterEvents::Track(const std::shared_ptr<BoosterEventsContainer>& container) {
    // Purges entries whose container has died. A run dropped halfway raises no finish, so no relay
    // would ever remove its entry.
    std::erase_if(tracked_, [](const std::unique_ptr<Tracked>& t) { return t->alive.expired(); });
    auto entry = std::make_unique<Tracked>();
    entry->container = container.get();
    entry->alive = container;
    BoosterEventsContainer* raw = container.get();
    entry->started = raw->BoosterStarted().Subscribe([this](BoosterEventsContainer* c, Coord target) {
        onBoosterStarted_.Raise(&c->BoosterDefinition(), target);
        // Dropping the subscription after the first relay keeps a repeated start from being passed
        // on.
        if (Tracked* t = Find(c)) t->started.Reset();
        DropIfDone(c);
    });
    entry->finished = raw->BoosterFinished().Subscribe([this](BoosterEventsContainer* c) {
        onBoosterEnded_.Raise(&c->BoosterDefinition());
        if (Tracked* t = Find(c)) t->finished.Reset();
        DropIfDone(c);
    });
    tracked_.push_back(std::move(entry));
}

void BoosterEvents::SignalBoosterPlacementStart(IBoosterDefinition* booster) {
    onBoosterPlacementStarted_.Raise(booster);
}

BoosterEvents::Tracked* BoosterEvents::Find(BoosterEventsContainer* container) {
    for (auto& t : tracked_)
        if (t->container == container) return t.get();
    return nullptr;
}

void BoosterEvents::DropIfDone(BoosterEventsContainer* container) {
    std::erase_if(tracked_, [container](const std::unique_ptr<Tracked>& t) {
        // Either event may be the last one relayed, so both relays ask this and the entry stays
        // while one is still awaited.
        return t->container == container && !t->started && !t->finished;
    });
}

} // namespace BoardEngine
