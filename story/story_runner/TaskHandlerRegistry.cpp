#include "story/story_runner/TaskHandlerRegistry.h"

#include "platform/system/Exceptions.h"

namespace Client::Story {

Fibers::Routine TaskHandlerRegistry::Run(std::shared_ptr<const TaskStaging> staging) {
    if (!staging) co_return;
    const TaskStaging& authored = *staging;
    auto found = stagings_.find(typeid(authored));
    if (found == stagings_.end())
        throw System::InvalidOperationException("No handler is registered for the task staging " +
                                                std::string(typeid(authored).name()));
    // The handler may be replaced while it runs: hold it.
    auto handler = found->second;
    co_yield handler->Run(std::move(staging));
}

Fibers::Routine TaskHandlerRegistry::Run(std::shared_ptr<const TaskStepAction> step) {
    if (!step) co_return;
    const TaskStepAction& authored = *step;
    auto found = steps_.find(typeid(authored));
    if (found == steps_.end())
        throw System::InvalidOperationException("No handler is registered for the task step " +
                                                std::string(typeid(authored).name()));
    auto handler = found->second;
    co_yield handler->Run(std::move(step));
}

} // namespace Client::Story
