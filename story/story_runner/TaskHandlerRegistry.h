#pragma once

#include "core/fibers/Routine.h"
#include "story/story_content/StoryTransitionData.h"
#include "story/story_content/TaskScript.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Client::Story {

class ITaskStagingHandler {
public:
    virtual ~ITaskStagingHandler() = default;
    virtual Fibers::Routine Run(std::shared_ptr<const TaskStaging> staging) = 0;
};

class ITaskStepActionHandler {
public:
    virtual ~ITaskStepActionHandler() = default;
    virtual Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) = 0;
};

// One handler per authored type, looked up by the exact run-time type: the first registration of a
// type wins and later ones are ignored. Running a staging or step without a handler is an
// invalid-operation error.
class TaskHandlerRegistry {
public:
    void Register(std::type_index type, std::shared_ptr<ITaskStagingHandler> handler) {
        stagings_.emplace(type, std::move(handler));
    }
    void Register(std::type_index type, std::shared_ptr<ITaskStepActionHandler> handler) {
        steps_.emplace(type, std::move(handler));
    }
    bool Handles(const TaskStaging& staging) const { return stagings_.contains(typeid(staging)); }
    bool Handles(const TaskStepAction& step) const { return steps_.contains(typeid(step)); }
    Fibers::Routine Run(std::shared_ptr<const TaskStaging> staging);
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step);

private:
    std::map<std::type_index, std::shared_ptr<ITaskStagingHandler>> stagings_;
    std::map<std::type_index, std::shared_ptr<ITaskStepActionHandler>> steps_;
};

} // namespace Client::Story
