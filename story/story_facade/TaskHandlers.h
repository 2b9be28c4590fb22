#pragma once

#include "core/fibers/Routine.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Client::Story {

// The bases of what a task's authored data stages before it plays and does while it plays.
class TaskStaging {
public:
    virtual ~TaskStaging() = default;
};

class TaskStepAction {
public:
    virtual ~TaskStepAction() = default;
};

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

// One handler per authored type; registering a type again replaces its handler. A staging or step
// without a handler is skipped.
class TaskHandlerRegistry {
public:
    void Register(std::type_index type, std::shared_ptr<ITaskStagingHandler> handler) {
        stagings_[type] = std::move(handler);
    }
    void Register(std::type_index type, std::shared_ptr<ITaskStepActionHandler> handler) {
        steps_[type] = std::move(handler);
    }
    bool Handles(const TaskStaging& staging) const { return stagings_.contains(typeid(staging)); }
    bool Handles(const TaskStepAction& step) const { return steps_.contains(typeid(step)); }
    Fibers::Routine Run(std::shared_ptr<const TaskStaging> staging);
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step);

private:
    std::map<std::type_index, std::shared_ptr<ITaskStagingHandler>> stagings_;
    std::map<std::type_index, std::shared_ptr<ITaskStepActionHandler>> steps_;
};

// Where the story stands when a task's cover goes up; the transition view reads it.
struct StoryTransitionData {
    int chapterIndex = 0;
    int taskIndex = 0;
    bool isEndOfContent = false;
    bool areNextTaskAssetsReady = false;
    bool isThereActiveDownloads = false;
};

} // namespace Client::Story
