#pragma once

#include "core/json/Record.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::Story {

struct TaskAsset;

// The bases of what a task's authored data stages before it plays and does while it plays. Each
// derived type carries its JSON type id under "_type_" and is played by the handler registered
// for it.
class TaskStaging {
public:
    virtual ~TaskStaging() = default;
};

class TaskStepAction {
public:
    virtual ~TaskStepAction() = default;
};

// A step's actions run together; the step ends when the last of them has.
struct TaskStep {
    std::vector<std::shared_ptr<TaskStepAction>> Actions;
};

// A task's script: stagings before it fades in, steps one after another, stagings after it (and
// again at boot, to set the map up as the task left it).
struct Task {
    std::vector<std::shared_ptr<TaskStaging>> StartingStagings;
    std::vector<std::shared_ptr<TaskStep>> Steps;
    std::vector<std::shared_ptr<TaskStaging>> EndingStagings;
};

class WaitTaskStep final : public TaskStepAction {
public:
    float Seconds = 0.0f;
};

// The task's script, new on every call. A text that does not decode, names an unknown type or
// holds a null element raises "Task <name> failed to deserialize <reason>".
std::shared_ptr<Task> Decode(const TaskAsset& asset);

// The step and staging types the JSON layer may meet behind the two bases; a package adds its own
// before any task is decoded.
void RegisterTaskScriptTypes();

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskStaging>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskStepAction>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskStep>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Task>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WaitTaskStep>& r);

} // namespace Client::Story
