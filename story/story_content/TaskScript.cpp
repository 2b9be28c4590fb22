/*
 * Turns a task's JSON text into its script of stagings and steps, and tells the JSON layer which
 * key fills which field. Decoding registers the wait step, parses, then walks the lists, so a
 * caller gets either a script without null entries or a System::Exception naming the task.
 */
#include "story/story_content/TaskScript.h"

#include "core/json/JsonSerializer.h"
#include "platform/system/Exceptions.h"
#include "story/story_content/TaskAsset.h"

#include <exception>

namespace Client::Story {

using KorvaneModules::JSON::RecordBuilder;

namespace {
template <class List> bool HasNull(const List& list) {
    for (const auto& entry : list)
        if (!entry) return true;
    return false;
}
} // namespace

std::shared_ptr<Task> Decode(const TaskAsset& asset) {
    RegisterTaskScriptTypes();
    std::shared_ptr<Task> task;
    try {
        task = JsonSerializer::Decode<Task>(asset.json);
    } catch (const std::exception& e) {
        throw System::Exception("Task " + asset.name + " failed to deserialize " + e.what());
    }
    // A null element would reach a handler as nothing to play: refuse it with the text.
    bool broken =
        !task || HasNull(task->StartingStagings) || HasNull(task->EndingStagings) || HasNull(task->Steps);
    // Actions sit one level deeper than the lists checked above. This loop also runs when a null
    // step was already found, so each step is tested before its Actions are read.
    if (task)
        for (const auto& step : task->Steps)
            broken = broken || (step && HasNull(step->Actions));
    if (broken)
        throw System::Exception("Task " + asset.name + " failed to deserialize a null task or element");
    return task;
}

// Runs on every Decode. Types of other packages, such as Dialog, must be registered by their own
// code before a task that uses them is decoded.
void RegisterTaskScriptTypes() {
    KorvaneModules::JSON::JsonTypes::Register<WaitTaskStep>();
}

void DescribeJson(RecordBuilder<TaskStaging>& r) {
    r.Name("KorvaneModules.Story.TaskStaging");
}
void DescribeJson(RecordBuilder<TaskStepAction>& r) {
    r.Name("KorvaneModules.Story.TaskStepAction");
}
void DescribeJson(RecordBuilder<TaskStep>& r) {
    r.Name("KorvaneModules.Story.TaskStep").Field("s", &TaskStep::Actions);
}
void DescribeJson(RecordBuilder<Task>& r) {
    r.Name("KorvaneModules.Story.Task")
        .Field("ss", &Task::StartingStagings)
        .Field("sg", &Task::Steps)
        .Field("es", &Task::EndingStagings);
}
// A key has meaning only within its record: "s" is the seconds here but the list of actions in
// TaskStep.
void DescribeJson(RecordBuilder<WaitTaskStep>& r) {
    r.Name("KorvaneModules.Story.WaitTaskStep")
        .JsonType("WaitTaskStep")
        .Base<TaskStepAction>()
        .Field("s", &WaitTaskStep::Seconds);
}

} // namespace Client::Story
