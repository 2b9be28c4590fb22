#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Signal.h"
#include "story/story_facade/TaskHandlers.h"
#include "story/story_runner/RoutineEvent.h"
#include "story/story_runner/StoryRunner.h"
#include "story/story_runner/StorySkipping.h"
#include "story/task_rewards/TaskAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Client::MainFlow {
class IMainView;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::AssetDelivery {
class IAssetDelivery;
class IAutomaticAssetBundlesAccessRepository;
} // namespace KorvaneModules::AssetDelivery
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Localization {
class ILocalizationRuntime;
}
namespace KorvaneModules::StreamingMode {
class IAssetLocationFactory;
}
namespace Client::StoryPrerequisites {
class IInternetRequiredViewControllerFactory;
}

namespace Client::Story {

// The id of the game's one story.
inline constexpr const char* MainStoryId = "Main";

using RunnerEndedEvent = Engine::Signal<const std::vector<TaskPreviewData>&>;
using TaskEndedEvent = Engine::Signal<const TaskAsset&>;
using AboutToStartTaskEvent = RoutineEvent<const TaskAsset&>;

class IAreNextTaskAssetsReadyChecker;
class IStoryContentManifestFacade;
class IStoryPrerequisitesFacade;
class IStoryTransitionViewControllerFactory;
class ITaskItemDistributor;
class StoryAssetDownloads;
class StoryProgressQueries;
class StoryTaskAssetLoaders;
class StoryTranslationLoader;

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

    // Where the player stands and what comes next. A story without content is at its end.
    virtual AboutToStartTaskEvent& AboutToStartTask() { return aboutToStart_; }
    virtual Engine::Signal<>& InteractiveTaskAssetsDownloadStarted() { return downloadStarted_; }
    virtual Engine::Signal<>& InteractiveTaskAssetsDownloadCompleted() { return downloadCompleted_; }
    virtual void RunNextTask(std::shared_ptr<StoryRunnerDTO> /*dto*/) {}
    virtual Fibers::Routine RunNextTaskAsync(std::shared_ptr<StoryRunnerDTO> dto);
    virtual bool IsEndOfContent(const std::string& /*storyId*/) { return true; }
    virtual bool HasPendingChapterToStart(const std::string& /*storyId*/) { return false; }
    virtual bool AreNextTaskAssetsReady(const std::string& /*storyId*/) { return false; }
    virtual void DownloadNextTaskAssets(const std::string& /*storyId*/, std::function<void()> /*onDone*/) {}
    virtual std::optional<TaskPreviewData> GetNextTaskPreviewData(const std::string& /*storyId*/) {
        return {};
    }
    virtual std::vector<TaskPreviewData> GetCurrentChapterTaskPreviewData(const std::string& /*storyId*/) {
        return {};
    }
    virtual int GetCurrentChapterIndex(const std::string& /*storyId*/) { return 0; }
    virtual int GetCurrentTaskIndex(const std::string& /*storyId*/) { return 0; }
    virtual Fibers::Routine LoadActiveChapterTranslations(std::string storyId);
    virtual int GetRemainingTaskAmount(const std::string& /*storyId*/) { return 0; }
    virtual int GetCompletedTaskAmount(const std::string& /*storyId*/) { return 0; }
    virtual bool IsInLastChapter(const std::string& /*storyId*/) { return false; }

private:
    AboutToStartTaskEvent aboutToStart_;
    Engine::Signal<> downloadStarted_, downloadCompleted_;
};

// Re-applies, at boot, the ending stagings of the last completed task, so the map shows what the
// story has done; nothing before the first task or when a chapter waits to start.
class StoryInitializer {
public:
    StoryInitializer(std::shared_ptr<StoryProgressQueries> queries,
                     std::shared_ptr<StoryTaskAssetLoaders> taskAssets,
                     std::shared_ptr<TaskHandlerRegistry> handlers,
                     std::shared_ptr<AnalyticsReporter> analytics)
        : queries_(std::move(queries)), taskAssets_(std::move(taskAssets)), handlers_(std::move(handlers)),
          analytics_(std::move(analytics)) {}
    Fibers::Routine Initialize(std::string storyId);

private:
    std::shared_ptr<StoryProgressQueries> queries_;
    std::shared_ptr<StoryTaskAssetLoaders> taskAssets_;
    std::shared_ptr<TaskHandlerRegistry> handlers_;
    std::shared_ptr<AnalyticsReporter> analytics_;
};

// The story's one door for the rest of the game; it keeps no state of its own.
class StoryFacade final : public IStoryFacade {
public:
    struct Parts {
        std::shared_ptr<StoryRunner> runner;
        std::shared_ptr<TaskHandlerRegistry> handlers;
        std::shared_ptr<StoryInitializer> initializer;
        std::shared_ptr<StoryProgressQueries> queries;
        std::shared_ptr<StoryAssetDownloads> downloads;
        std::shared_ptr<IAreNextTaskAssetsReadyChecker> readiness;
        std::shared_ptr<StoryTranslationLoader> translations;
    };
    explicit StoryFacade(Parts parts) : p_(std::move(parts)) {}

    bool IsTaskRunning() const override;
    RunnerEndedEvent& RunnerEnded() override;
    TaskEndedEvent& TaskEnded() override;
    void RegisterTaskStagingHandler(std::type_index type,
                                    std::shared_ptr<ITaskStagingHandler> handler) override;
    void RegisterTaskStepActionHandler(std::type_index type,
                                       std::shared_ptr<ITaskStepActionHandler> handler) override;
    std::string GetCurrentMapId(const std::string& storyId) override;
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string storyId) override;
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string storyId) override;
    Fibers::Routine InitializeStory(std::string storyId) override;
    AboutToStartTaskEvent& AboutToStartTask() override;
    Engine::Signal<>& InteractiveTaskAssetsDownloadStarted() override;
    Engine::Signal<>& InteractiveTaskAssetsDownloadCompleted() override;
    void RunNextTask(std::shared_ptr<StoryRunnerDTO> dto) override;
    Fibers::Routine RunNextTaskAsync(std::shared_ptr<StoryRunnerDTO> dto) override;
    bool IsEndOfContent(const std::string& storyId) override;
    bool HasPendingChapterToStart(const std::string& storyId) override;
    bool AreNextTaskAssetsReady(const std::string& storyId) override;
    void DownloadNextTaskAssets(const std::string& storyId, std::function<void()> onDone) override;
    std::optional<TaskPreviewData> GetNextTaskPreviewData(const std::string& storyId) override;
    std::vector<TaskPreviewData> GetCurrentChapterTaskPreviewData(const std::string& storyId) override;
    int GetCurrentChapterIndex(const std::string& storyId) override;
    int GetCurrentTaskIndex(const std::string& storyId) override;
    Fibers::Routine LoadActiveChapterTranslations(std::string storyId) override;
    int GetRemainingTaskAmount(const std::string& storyId) override;
    int GetCompletedTaskAmount(const std::string& storyId) override;
    bool IsInLastChapter(const std::string& storyId) override;

private:
    Parts p_;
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

// A stand-in for tools and tests (the game composes the story's own task flow, day and home-screen
// side): the story button starts the facade's next task at once when the stars suffice (logging
// otherwise), and the day reads as complete. Without a facade it stands for a story at its end,
// holding the registered handlers.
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

    EndOfContentStory() = default;
    EndOfContentStory(std::shared_ptr<IStoryFacade> facade,
                      std::shared_ptr<KorvaneModules::Items::IItems> items)
        : facade_(std::move(facade)), items_(std::move(items)) {}

private:
    void RunNext();

    std::shared_ptr<IStoryFacade> facade_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    RunnerEndedEvent runnerEnded_;
    TaskEndedEvent taskEnded_;
    TaskHandlerRegistry handlers_;
    std::shared_ptr<Client::MainFlow::IMainView> mainView_;
};

// The story package: the runner, its registries, queries, assets, downloads, translations and
// skipping over the save data, the content manifest and the prerequisites.
class StorySystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StorySystemComposer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<IStoryTransitionViewControllerFactory> storyTransitionViewControllerFactory,
        std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade,
        std::shared_ptr<IStoryPrerequisitesFacade> storyPrerequisitesFacade,
        std::shared_ptr<ITaskItemDistributor> taskItemDistributor,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository>
            accessRepository,
        std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> localizationRuntime,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
            internetRequiredViewControllerFactory);

    std::shared_ptr<IStoryFacade> storyFacade;
    std::shared_ptr<IStoryCheatsFacade> storyCheatsFacade;
    // Its parts, for tests and tools.
    std::shared_ptr<StoryRunner> runner;
    std::shared_ptr<StoryProgressQueries> queries;
};

void RegisterStoryFacadeTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
