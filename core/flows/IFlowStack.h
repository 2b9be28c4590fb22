#pragma once

#include "core/fibers/Routine.h"
#include "core/flows/IFlow.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::PuzzleGames::GameCore {

class IFlowStack {
public:
    // (newFlow, oldFlow); either may be absent.
    using ChangedEvent = Engine::Signal<std::shared_ptr<IFlow>, std::shared_ptr<IFlow>>;

    virtual ~IFlowStack() = default;
    // Subscribing adds a handler; destroying the subscription removes it.
    virtual ChangedEvent& Changed() = 0;
    virtual std::shared_ptr<IFlow> Top() const = 0;
    // Returns after the first step of the flow's new fiber.
    virtual void Push(std::shared_ptr<IFlow> c) = 0;
    // Ends once `c` has been popped or removed; always yields at least once.
    virtual Fibers::Routine PushAndWait(std::shared_ptr<IFlow> c) = 0;
    // Bottom first; the stack's own list, so it must not change while being walked.
    virtual const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const = 0;
    virtual void TerminateAll() = 0;

    // The first flow from the bottom that is a T, or none.
    template <class T> std::shared_ptr<T> Find() const {
        for (const auto& flow : TraverseStack()) {
            if (auto found = std::dynamic_pointer_cast<T>(flow)) return found;
        }
        return nullptr;
    }
    template <class T> bool IsFlowInStack() const { return Find<T>() != nullptr; }
};

} // namespace KorvaneModules::PuzzleGames::GameCore
