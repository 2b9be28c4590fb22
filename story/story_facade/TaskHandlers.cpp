/*
 * Finds the handler registered for an object's runtime type and runs it as a nested routine. A
 * null argument or a type with no handler ends the routine at once, with no error reported to the
 * caller.
 */
#include "story/story_facade/TaskHandlers.h"

namespace Client::Story {

Fibers::Routine TaskHandlerRegistry::Run(std::shared_ptr<const TaskStaging> staging) {
    if (!staging) co_return;
    const TaskStaging& authored = *staging;
    // typeid is given the object, since on the shared_ptr it would name the pointer type.
    auto found = stagings_.find(typeid(authored));
    if (found == stagings_.end()) co_return;
    // The handler may be replaced while it runs: hold it.
    auto handler = found->second;
    co_yield handler->Run(std::move(staging));
}

Fibers::Routine TaskHandlerRegistry::Run(std::shared_ptr<const TaskStepAction> step) {
    if (!step) co_return;
    const TaskStepAction& authored = *step;
    auto found = steps_.find(typeid(authored));
    if (found == steps_.end()) co_return;
    auto handler = found->second;
    co_yield handler->Run(std::move(step));
}

} // namespace Client::Story
