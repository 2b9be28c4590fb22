/*
 * Plays a story's next task as a coroutine and moves the saved position on. Run loads and decodes
 * the task, checks that its stagings and actions have handlers, plays them between transition
 * covers, advances the position and saves, then either runs itself again for a new chapter or
 * reports the end of the chain. StoryProgressor changes the live position, and
 * StoryTransitionDataGetter reads it for the cover. A chained run receives its predecessor's cover
 * and preview list through the DTO.
 */
#include "story/story_runner/StoryRunner.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "core/fibers/StackTrace.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_assets/StoryTranslations.h"
#include "story/story_content/LogCategory.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_progress/StoryProgressQueries.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/task_rewards/TaskItemDistribution.h"

#include <exception>
#include <functional>
#include <source_location>

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;

namespace {
class StoryEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    StoryEvent(std::string name, std::string parameter, std::string value)
        : name_(std::move(name)), parameter_(std::move(parameter)), value_(std::move(value)) {}
    std::string EventName() const override { return name_; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{parameter_, KorvaneModules::JSON::Value(value_), true}};
    }

private:
    std::string name_, parameter_, value_;
};
} // namespace

Fibers::Routine WaitTaskStepActionHandler::Run(std::shared_ptr<const TaskStepAction> step) {
    const auto* wait = dynamic_cast<const WaitTaskStep*>(step.get());
    // A null step or one of another type ends the routine at once, without a wait.
    if (!wait) co_return;
    co_yield Fibers::FiberHelper::Wait(wait->Seconds);
}

void AnalyticsReporter::LogTaskCompleted(const std::string& title) {
    if (analytics_) analytics_->LogEvent(std::make_shared<StoryEvent>("storyTaskCompleted", "Title", title));
}

void AnalyticsReporter::LogStoryCompleted(const std::string& storyId) {
    if (analytics_) analytics_->LogEvent(std::make_shared<StoryEvent>("storyCompleted", "StoryId", storyId));
}

void AnalyticsReporter::LogClientError(const std::string& what, const std::string& task,
                                       const std::string& reason) {
    // The log line is written even without analytics; the event below needs them.
    Log::Error(StoryLogging::LogCategory::Instance(), [&] { return "Story task " + task + ": " + reason; });
    if (analytics_)
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "StoryRunner - " + what, Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
            nullptr, task, reason));
}

void StoryProgressor::Advance(const std::string& storyId) {
    auto state = queries_->ChapterState()->Get(storyId);
    // Asked before either index changes, since the answer depends on the current position. From
    // chapter 1, task 2 the next position is task 3 while the chapter has more tasks, and
    // otherwise chapter 2, task 0.
    if (queries_->HasMoreTasks(storyId)) {
        ++state->TaskIndex;
    } else {
        ++state->ChapterIndex;
        state->TaskIndex = 0;
    }
}

void StoryProgressor::Progress(const std::string& storyId) {
    Advance(storyId);
    userSettings_->SaveLocalSettings();
}

// Describes the live position at the moment of the call, which is why Run advances the position
// briefly to get the data for the next cover. Without prerequisites, no downloads count as active.
StoryTransitionData StoryTransitionDataGetter::Get(const std::string& storyId) {
    const auto position = queries_->Position(storyId);
    StoryTransitionData data;
    data.chapterIndex = position.ChapterIndex;
    data.taskIndex = position.TaskIndex;
    data.isEndOfContent = queries_->IsEndOfContent(storyId);
    data.areNextTaskAssetsReady = readiness_->AreAssetReady(storyId);
    data.isThereActiveDownloads = prerequisites_ && prerequisites_->IsThereActiveDownloads();
    return data;
}

// Checks both staging lists, then the steps, and stops at the first miss. Run calls it before
// anything is played, so a task with an unknown type is refused whole instead of breaking off
// halfway.
std::string StoryRunner::FindUnhandled(const TaskHandlerRegistry& handlers, const Task& task) {
    for (const auto* list : {&task.StartingStagings, &task.EndingStagings})
        for (const auto& staging : *list) {
            // Dereferenced so that typeid gives the runtime type of the staging; on the shared
            // pointer it would name the pointer type.
            const TaskStaging& authored = *staging;
            if (!handlers.Handles(authored)) return typeid(authored).name();
        }
    for (const auto& step : task.Steps)
        for (const auto& action : step->Actions) {
            const TaskStepAction& authored = *action;
            if (!handlers.Handles(authored)) return typeid(authored).name();
        }
    return {};
}

// Plays the stagings one after another. Parameters are taken by value because the coroutine frame
// must own them across suspensions; references could outlive the caller's objects.
Fibers::Routine StoryRunner::RunStagings(std::shared_ptr<TaskHandlerRegistry> handlers,
                                         std::vector<std::shared_ptr<TaskStaging>> stagings) {
    for (auto& staging : stagings)
        co_yield handlers->Run(std::shared_ptr<const TaskStaging>(staging));
}

Fibers::Routine StoryRunner::RunSteps(std::shared_ptr<TaskHandlerRegistry> handlers,
                                      std::vector<std::shared_ptr<TaskStep>> steps) {
    for (const auto& step : steps) {
        // The actions of one step run together and the next step starts when all have ended: waits
        // of 1 and 3 seconds side by side take 3 seconds, not 4.
        std::vector<Fibers::Routine> actions;
        for (const auto& action : step->Actions)
            actions.push_back(handlers->Run(std::shared_ptr<const TaskStepAction>(action)));
        co_yield Fibers::FiberHelper::RunParallel(std::move(actions));
    }
}

Fibers::Routine StoryRunner::Run(std::shared_ptr<StoryRunnerDTO> dto) {
    // 1. Running until this routine leaves, however it leaves.
    isRunning_ = true;
    co_yield Fibers::Fiber::OnExit{[this] { isRunning_ = false; }};
    const std::string storyId = dto->id;

    // 2-3. The cover.
    auto transition = c_.transitions->Create();
    co_yield transition->ShowView(c_.transitionData->Get(storyId));
    // A chained run with a previous cover switches its own off, as the old one still hides the
    // scene. Skipping the fade without a previous cover tries the new-chapter animation instead.
    if (dto->skipFadeIn && dto->previousTaskTransition)
        transition->Toggle(false);
    else if (dto->skipFadeIn)
        co_yield transition->TryRunNewChapterAnimation();
    else
        co_yield transition->FadeIn(false);

    // 4-5. The task.
    auto asset = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const TaskAsset>>>();
    // The loader puts its result into the shared holder. A null value means there is no task to
    // play, and both covers are closed.
    co_yield c_.taskAssets->LoadNextTask(storyId, asset);
    if (!asset->value) {
        transition->Close();
        if (dto->previousTaskTransition) dto->previousTaskTransition->Close();
        co_return;
    }
    const auto taskAsset = asset->value;
    std::shared_ptr<Task> task;
    // The failure is kept as text and handled after the try block, because C++ does not allow
    // co_yield inside a catch handler and the cleanup has to suspend.
    std::string failure;
    try {
        task = Decode(*taskAsset);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (task) {
        if (auto unhandled = FindUnhandled(*c_.handlers, *task); !unhandled.empty())
            failure = "Task " + taskAsset->name + " has no handler for " + unhandled;
    }
    if (!failure.empty()) {
        c_.analytics->LogClientError(task ? "UnhandledTaskType" : "TaskDecodeFailed", taskAsset->name,
                                     failure);
        transition->Close();
        if (dto->previousTaskTransition) dto->previousTaskTransition->Close();
        // This path leaves before the release in steps 14-15, so the loaded assets are released
        // here.
        co_yield c_.taskAssets->Chapters().ReleaseAndUnloadAllAssets();
        co_return;
    }
    // Added after the checks, so a refused task does not enter the list that is reported as
    // completed.
    dto->tasksPreviewData->push_back(taskAsset->PreviewData);

    // 6-7. Preparations and the starting stagings.
    if (aboutToStart_.HasSubscribers()) co_yield aboutToStart_.Invoke(*taskAsset);
    co_yield RunStagings(c_.handlers, task->StartingStagings);

    // 8. The reveal, taking the cover over from a chained run's.
    if (auto previous = dto->previousTaskTransition) {
        while (previous->IsAnimating())
            co_yield nullptr;
        // The new cover comes in before the old one closes, so the scene is not bared between
        // them.
        co_yield transition->FadeIn(true);
        previous->Close();
        dto->previousTaskTransition = nullptr;
    }
    co_yield transition->FadeOut();

    // 9. The steps.
    co_yield RunSteps(c_.handlers, task->Steps);

    // 10-12. The cover again, over the new position. The position is read advanced and put back at
    // once: the live copy is saved by anyone during the fade's frames, and a task saved done before
    // its items are handed out would never pay.
    const auto before = c_.queries->Position(storyId);
    c_.progressor->Advance(storyId);
    // With the live position at chapter 0, task 2 and no tasks left, this describes chapter 1,
    // task 0; the block below then restores 0 and 2. There must be no co_yield between the advance
    // and the restore.
    const StoryTransitionData advanced = c_.transitionData->Get(storyId);
    {
        auto state = c_.queries->ChapterState()->Get(storyId);
        state->ChapterIndex = before.ChapterIndex;
        state->TaskIndex = before.TaskIndex;
    }
    transition = c_.transitions->Create();
    co_yield transition->ShowView(advanced);
    co_yield transition->FadeIn(false);

    // 13. The advance and the items in one frame, then one save of both.
    c_.progressor->Advance(storyId);
    // Raised between the advance and the save, so subscribers called here find the new position.
    taskEnded_.Raise(*taskAsset);
    if (c_.taskItemDistributor) c_.taskItemDistributor->Distribute(*taskAsset);
    c_.userSettings->SaveLocalSettings();
    // Played after the save, so a run terminated during these stagings loses neither the advance
    // nor the items.
    co_yield RunStagings(c_.handlers, task->EndingStagings);

    // 14-15.
    co_yield c_.taskAssets->Chapters().ReleaseAndUnloadAllAssets();
    c_.downloads->DownloadNextChapterAssets(storyId);

    // 16. On into a new chapter whose first task is here.
    if (c_.queries->IsNewChapter(storyId) && c_.readiness->AreAssetReady(storyId)) {
        co_yield c_.translations->Reload(storyId);
        auto chained = std::make_shared<StoryRunnerDTO>();
        chained->id = storyId;
        chained->skipFadeIn = true;
        chained->tasksPreviewData = dto->tasksPreviewData;
        chained->previousTaskTransition = transition;
        // The chained run takes over this run's cover and the shared preview list. It reports the
        // end of the chain itself, so this run returns without step 17; otherwise the tasks would
        // be logged twice.
        co_yield Run(chained);
        co_return;
    }

    // 17. The end of the chain.
    for (const auto& preview : *dto->tasksPreviewData)
        c_.analytics->LogTaskCompleted(preview.title);
    // The position is already advanced here, so this asks about the place after the last task
    // played.
    if (c_.queries->IsEndOfContent(storyId)) c_.analytics->LogStoryCompleted(storyId);
    runnerEnded_.Raise(*dto->tasksPreviewData);
    co_yield transition->FadeOut();
}

} // namespace Client::Story
