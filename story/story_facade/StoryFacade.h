#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Signal.h"
#include "story/story_facade/TaskHandlers.h"
#include "story/task_rewards/TaskAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Client::MainFlow {
class IMainView;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::Story {

// The id of the game's one story.
inline constexpr const char* MainStoryId = "Main";

using RunnerEndedEvent = Engine::Signal<const std::vector<TaskPreviewData>&>;
using TaskEndedEvent = Engine::Signal<const TaskAsset&>;

class IStoryFacade {
public:
    virtual ~IStoryFacade() = default;
    virtual bool IsTaskRunning() const = 0;
    virtual RunnerEndedEvent& RunnerEnded() = 0;
    // After a task's steps and the story's advance, before its rewards are handed out.
    virtual TaskEndedEvent& TaskEnded() = 0;
    virtual void RegisterTaskStagingHandler(std::type_index type,
                                            std::shared_ptr<ITaskStagingHandler> handler) = 0;
    virtual void RegisterTaskStepActionHandler(std::type_index type,
                                               std::shared_ptr<ITaskStepActionHandler> handler) = 0;
    template <class T> void RegisterTaskStagingHandler(std::shared_ptr<ITaskStagingHandler> handler) {
        RegisterTaskStagingHandler(typeid(T), std::move(handler));
    }
    template <class T> void RegisterTaskStepActionHandler(std::shared_ptr<ITaskStepActionHandler> handler) {
        RegisterTaskStepActionHandler(typeid(T), std::move(handler));
    }

    // What the map's boot asks of the story; a story without chapters has nothing to fetch.
    // The map of the story's current task; empty for none.
    virtual std::string GetCurrentMapId(const std::string& storyId);
    virtual Fibers::Routine DownloadMandatoryAssetForBoot(std::string storyId);
    virtual Fibers::Routine RegisterCurrentChapterPrerequisites(std::string storyId);
    virtual Fibers::Routine InitializeStory(std::string storyId);
};

class IStoryTaskStarter {
public:
    virtual ~IStoryTaskStarter() = default;
    virtual void StartNextTask() = 0;
    virtual void OpenStarBank() = 0;
};

// Hides the home view while a story task plays and shows it again when the story runner ends.
class IMainStoryFlowController {
public:
    virtual ~IMainStoryFlowController() = default;
    virtual void Initialize(std::shared_ptr<Client::MainFlow::IMainView> mainView) = 0;
};

struct StoryDayStatus {
    std::int32_t Day = 1;
    std::int32_t CompletedTasks = 0;
    std::int32_t TotalTasks = 0;
    bool IsDayComplete = false;
    std::vector<Client::Rewards::RewardWidgetData> ChestRewards;
};

class IStoryDayStatusRetriever {
public:
    virtual ~IStoryDayStatusRetriever() = default;
    virtual StoryDayStatus Get(const std::string& storyId) = 0;
};

// The story as it stands until its content ships: at its end, with no task to run. The home
// view's day reads as complete, and taps on the story buttons have nothing to start.
class EndOfContentStory final : public IStoryFacade,
                                public IStoryTaskStarter,
                                public IMainStoryFlowController,
                                public IStoryDayStatusRetriever {
public:
    bool IsTaskRunning() const override { return false; }
    RunnerEndedEvent& RunnerEnded() override { return runnerEnded_; }
    TaskEndedEvent& TaskEnded() override { return taskEnded_; }
    void RegisterTaskStagingHandler(std::type_index type,
                                    std::shared_ptr<ITaskStagingHandler> handler) override {
        handlers_.Register(type, std::move(handler));
    }
    void RegisterTaskStepActionHandler(std::type_index type,
                                       std::shared_ptr<ITaskStepActionHandler> handler) override {
        handlers_.Register(type, std::move(handler));
    }
    // What the task runner hands the registered handlers.
    TaskHandlerRegistry& Handlers() { return handlers_; }
    // The story ends on the map the game ships.
    std::string GetCurrentMapId(const std::string& storyId) override;
    void StartNextTask() override;
    void OpenStarBank() override;
    void Initialize(std::shared_ptr<Client::MainFlow::IMainView> mainView) override {
        mainView_ = std::move(mainView);
    }
    StoryDayStatus Get(const std::string& storyId) override;

private:
    RunnerEndedEvent runnerEnded_;
    TaskEndedEvent taskEnded_;
    TaskHandlerRegistry handlers_;
    std::shared_ptr<Client::MainFlow::IMainView> mainView_;
};

class EndOfContentStorySystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    EndOfContentStorySystemComposer();

    std::shared_ptr<IStoryFacade> storyFacade;
    std::shared_ptr<IStoryTaskStarter> storyTaskStarter;
    std::shared_ptr<IMainStoryFlowController> mainStoryFlowController;
    std::shared_ptr<IStoryDayStatusRetriever> storyDayStatusRetriever;
};

void RegisterStoryFacadeTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
