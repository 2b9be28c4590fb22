#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "story/story_content/StoryTransitionData.h"
#include "story/story_content/TaskAsset.h"
#include "story/story_content/TaskScript.h"
#include "story/story_runner/RoutineEvent.h"
#include "story/story_runner/TaskHandlerRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace Client::Story {

class IAreNextTaskAssetsReadyChecker;
class IStoryPrerequisitesFacade;
class IStoryTransitionViewController;
class IStoryTransitionViewControllerFactory;
class ITaskItemDistributor;
class ChapterTranslationReloader;
class StoryAssetDownloads;
class StoryProgressQueries;
class StoryTaskAssetLoaders;

// A request to run the next task of a story; a chained run shares the list of previews.
struct StoryRunnerDTO {
    std::string id;
    bool skipFadeIn = false;
    std::shared_ptr<std::vector<TaskPreviewData>> tasksPreviewData =
        std::make_shared<std::vector<TaskPreviewData>>();
    std::shared_ptr<IStoryTransitionViewController> previousTaskTransition;
};

class WaitTaskStepActionHandler final : public ITaskStepActionHandler {
public:
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) override;
};

class AnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void LogTaskCompleted(const std::string& title);
    void LogStoryCompleted(const std::string& storyId);
    // "StoryRunner - <what>" with the task's name and the reason.
    void LogClientError(const std::string& what, const std::string& task, const std::string& reason);

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Moves the position to the next task: within the chapter, or to the next chapter's first.
class StoryProgressor {
public:
    StoryProgressor(std::shared_ptr<Korvane::IUserSettings> userSettings,
                    std::shared_ptr<StoryProgressQueries> queries)
        : userSettings_(std::move(userSettings)), queries_(std::move(queries)) {}
    // Changes the live position only; the caller saves.
    void Advance(const std::string& storyId);
    void Progress(const std::string& storyId);

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<StoryProgressQueries> queries_;
};

class StoryTransitionDataGetter {
public:
    StoryTransitionDataGetter(std::shared_ptr<StoryProgressQueries> queries,
                              std::shared_ptr<IAreNextTaskAssetsReadyChecker> readiness,
                              std::shared_ptr<IStoryPrerequisitesFacade> prerequisites)
        : queries_(std::move(queries)), readiness_(std::move(readiness)),
          prerequisites_(std::move(prerequisites)) {}
    StoryTransitionData Get(const std::string& storyId);

private:
    std::shared_ptr<StoryProgressQueries> queries_;
    std::shared_ptr<IAreNextTaskAssetsReadyChecker> readiness_;
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites_;
};

struct StoryRunnerCollaborators {
    std::shared_ptr<StoryTaskAssetLoaders> taskAssets;
    std::shared_ptr<TaskHandlerRegistry> handlers;
    std::shared_ptr<StoryProgressor> progressor;
    std::shared_ptr<IStoryTransitionViewControllerFactory> transitions;
    std::shared_ptr<StoryTransitionDataGetter> transitionData;
    std::shared_ptr<StoryProgressQueries> queries;
    std::shared_ptr<StoryAssetDownloads> downloads;
    std::shared_ptr<ChapterTranslationReloader> translations;
    std::shared_ptr<IAreNextTaskAssetsReadyChecker> readiness;
    std::shared_ptr<ITaskItemDistributor> taskItemDistributor;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<AnalyticsReporter> analytics;
};

// Plays the next task of a story behind the transition cover: load, prepare, stage, reveal, the
// steps, then the advance and the task's items saved together, the ending stagings, and on into
// the next chapter's first task when its bundles are here. A task that does not decode, or names
// a step without a handler, closes the cover and is reported; nothing is paid or advanced.
class StoryRunner {
public:
    explicit StoryRunner(StoryRunnerCollaborators collaborators) : c_(std::move(collaborators)) {}
    ~StoryRunner() { fiber_->Terminate(); }

    void RunNextTask(std::shared_ptr<StoryRunnerDTO> dto) { fiber_->Start(Run(std::move(dto))); }
    // The run routine itself, for a caller's own fiber.
    Fibers::Routine Run(std::shared_ptr<StoryRunnerDTO> dto);
    bool IsRunning() const { return isRunning_; }

    RoutineEvent<const TaskAsset&>& AboutToStart() { return aboutToStart_; }
    Engine::Signal<const TaskAsset&>& TaskEnded() { return taskEnded_; }
    Engine::Signal<const std::vector<TaskPreviewData>&>& RunnerEnded() { return runnerEnded_; }

    static Fibers::Routine RunStagings(std::shared_ptr<TaskHandlerRegistry> handlers,
                                       std::vector<std::shared_ptr<TaskStaging>> stagings);
    static Fibers::Routine RunSteps(std::shared_ptr<TaskHandlerRegistry> handlers,
                                    std::vector<std::shared_ptr<TaskStep>> steps);
    // The first staging or action of the task that no handler plays; empty when all are played.
    static std::string FindUnhandled(const TaskHandlerRegistry& handlers, const Task& task);

private:
    StoryRunnerCollaborators c_;
    bool isRunning_ = false;
    RoutineEvent<const TaskAsset&> aboutToStart_;
    Engine::Signal<const TaskAsset&> taskEnded_;
    Engine::Signal<const std::vector<TaskPreviewData>&> runnerEnded_;
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

} // namespace Client::Story
