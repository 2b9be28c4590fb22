/*
 * Wires the story system together and forwards the game's calls into it. StorySystemComposer's
 * constructor builds the queries, loaders, downloads, handler registry, translations and runner
 * around shared objects, then puts them behind StoryFacade, which passes its calls on to those
 * parts. StoryInitializer replays ending stagings at boot through the same handler registry the
 * runner is given, so handlers have to be registered before it runs or the replay is dropped.
 * EndOfContentStory starts the next task through a facade it is handed, after checking content,
 * running state, stars and assets. The IStoryFacade defaults answer for a story with no content.
 */
#include "story/story_facade/StoryFacade.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "core/analytics/IAnalytics.h"
#include "core/assets/AssetDelivery.h"
#include "core/localization/ILocalizationRuntime.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/user_settings/IUserSettings.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_assets/ShippedStoryBundlesAccess.h"
#include "story/story_assets/StoryTranslations.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_facade/LogCategory.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_progress/StoryProgressQueries.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/task_rewards/TaskItemDistribution.h"

#include <exception>

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;

// ---- the interface's defaults: a story without content ------------------------------------------
std::string IStoryFacade::GetCurrentMapId(const std::string& /*storyId*/) {
    // Empty stands for "no map"; EndOfContentStory::GetCurrentMapId tests for it and falls back to
    // the shipped map.
    return {};
}

// The bare co_return is what makes this a coroutine: it finishes without yielding, so a caller can
// wait on it exactly as on a real download.
Fibers::Routine IStoryFacade::DownloadMandatoryAssetForBoot(std::string /*storyId*/) {
    co_return;
}

Fibers::Routine IStoryFacade::RegisterCurrentChapterPrerequisites(std::string /*storyId*/) {
    co_return;
}

Fibers::Routine IStoryFacade::InitializeStory(std::string /*storyId*/) {
    co_return;
}

// Completes without reading the dto or raising an event, so nobody listening to RunnerEnded hears
// of a run that had nothing to play.
Fibers::Routine IStoryFacade::RunNextTaskAsync(std::shared_ptr<StoryRunnerDTO> /*dto*/) {
    co_return;
}

Fibers::Routine IStoryFacade::LoadActiveChapterTranslations(std::string /*storyId*/) {
    co_return;
}

// ---- initializer --------------------------------------------------------------------------------
Fibers::Routine StoryInitializer::Initialize(std::string storyId) {
    // Leaves before any load when no task has been started or a chapter still waits to start. The
    // release at the end is skipped as well, since nothing was loaded here.
    if (!queries_->HasStarted(storyId) || queries_->HasPendingChapterToStart(storyId)) co_return;
    // The load routine hands its result back through this shared box. If it is still empty after
    // the wait, there is no asset, task stays null and only the release below runs.
    auto asset = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const TaskAsset>>>();
    co_yield taskAssets_->LoadCurrentTaskAtBoot(storyId, asset);
    std::shared_ptr<Task> task;
    if (asset->value) {
        // When Decode throws, the assignment to task never happens, so the error is reported and
        // the replay skipped while boot carries on to the release.
        try {
            task = Decode(*asset->value);
            // Checked before the first staging runs: a single type without a handler drops the
            // whole replay, because running only the others would leave the map staged in part.
            if (auto unhandled = StoryRunner::FindUnhandled(*handlers_, *task); !unhandled.empty()) {
                analytics_->LogClientError("UnhandledTaskType", asset->value->name,
                                           "no handler for " + unhandled);
                task = nullptr;
            }
        } catch (const std::exception& e) {
            analytics_->LogClientError("TaskDecodeFailed", asset->value->name, e.what());
        }
    }
    // task is a local of this coroutine, so the decoded stagings stay alive for the whole wait.
    if (task) co_yield StoryRunner::RunStagings(handlers_, task->EndingStagings);
    // Reached also when no asset came or the task was rejected, so that chapter assets loaded for
    // the replay are not kept after it. It has to follow the stagings, which may still be using
    // those assets.
    co_yield taskAssets_->Chapters().ReleaseAndUnloadAllAssets();
}

// ---- facade -------------------------------------------------------------------------------------
bool StoryFacade::IsTaskRunning() const {
    return p_.runner->IsRunning();
}
// Subscribers attach to the runner's own signal, not to a copy, and the facade's shared pointer
// keeps the runner alive behind the returned reference.
RunnerEndedEvent& StoryFacade::RunnerEnded() {
    return p_.runner->RunnerEnded();
}
TaskEndedEvent& StoryFacade::TaskEnded() {
    return p_.runner->TaskEnded();
}
// The registry is the one the runner and the initializer hold, so a handler added here serves both
// running tasks and the replay at boot.
void StoryFacade::RegisterTaskStagingHandler(std::type_index type,
                                             std::shared_ptr<ITaskStagingHandler> handler) {
    p_.handlers->Register(type, std::move(handler));
}
void StoryFacade::RegisterTaskStepActionHandler(std::type_index type,
                                                std::shared_ptr<ITaskStepActionHandler> handler) {
    p_.handlers->Register(type, std::move(handler));
}
std::string StoryFacade::GetCurrentMapId(const std::string& storyId) {
    return p_.queries->GetCurrentMapId(storyId);
}
// The id is taken by value because a coroutine's body can run on after the caller's argument is
// gone; a reference could dangle. Yielding the inner routine makes this one last until the
// download routine has ended.
Fibers::Routine StoryFacade::DownloadMandatoryAssetForBoot(std::string storyId) {
    co_yield p_.downloads->DownloadMandatoryAssetForBoot(std::move(storyId));
}
Fibers::Routine StoryFacade::RegisterCurrentChapterPrerequisites(std::string storyId) {
    co_yield p_.downloads->RegisterCurrentChapterPrerequisites(std::move(storyId));
}
Fibers::Routine StoryFacade::InitializeStory(std::string storyId) {
    co_yield p_.initializer->Initialize(std::move(storyId));
}
// Hands out the runner's event in place of the one the base class keeps, so that handlers
// subscribed through the interface sit on the event the runner exposes.
AboutToStartTaskEvent& StoryFacade::AboutToStartTask() {
    return p_.runner->AboutToStart();
}
Engine::Signal<>& StoryFacade::InteractiveTaskAssetsDownloadStarted() {
    return p_.downloads->Started();
}
Engine::Signal<>& StoryFacade::InteractiveTaskAssetsDownloadCompleted() {
    return p_.downloads->Completed();
}
// Gives the caller nothing to wait on. Code that must continue after the run uses
// RunNextTaskAsync, which yields the runner's own routine.
void StoryFacade::RunNextTask(std::shared_ptr<StoryRunnerDTO> dto) {
    p_.runner->RunNextTask(std::move(dto));
}
Fibers::Routine StoryFacade::RunNextTaskAsync(std::shared_ptr<StoryRunnerDTO> dto) {
    co_yield p_.runner->Run(std::move(dto));
}
bool StoryFacade::IsEndOfContent(const std::string& storyId) {
    return p_.queries->IsEndOfContent(storyId);
}
bool StoryFacade::HasPendingChapterToStart(const std::string& storyId) {
    return p_.queries->HasPendingChapterToStart(storyId);
}
bool StoryFacade::AreNextTaskAssetsReady(const std::string& storyId) {
    return p_.readiness->AreAssetReady(storyId);
}
void StoryFacade::DownloadNextTaskAssets(const std::string& storyId, std::function<void()> onDone) {
    p_.downloads->DownloadNextTaskAssets(storyId, std::move(onDone));
}
std::optional<TaskPreviewData> StoryFacade::GetNextTaskPreviewData(const std::string& storyId) {
    return p_.queries->GetNextTaskPreviewData(storyId);
}
std::vector<TaskPreviewData> StoryFacade::GetCurrentChapterTaskPreviewData(const std::string& storyId) {
    return p_.queries->GetCurrentChapterTaskPreviewData(storyId);
}
// Chapter and task index come from the same Position query, but each getter asks anew, so a pair
// read on either side of a story advance may not belong together.
int StoryFacade::GetCurrentChapterIndex(const std::string& storyId) {
    return p_.queries->Position(storyId).ChapterIndex;
}
int StoryFacade::GetCurrentTaskIndex(const std::string& storyId) {
    return p_.queries->Position(storyId).TaskIndex;
}
Fibers::Routine StoryFacade::LoadActiveChapterTranslations(std::string storyId) {
    co_yield p_.translations->LoadActiveChapter(std::move(storyId));
}
int StoryFacade::GetRemainingTaskAmount(const std::string& storyId) {
    return p_.queries->GetRemainingTaskAmount(storyId);
}
int StoryFacade::GetCompletedTaskAmount(const std::string& storyId) {
    return p_.queries->GetCompletedTaskAmount(storyId);
}
bool StoryFacade::IsInLastChapter(const std::string& storyId) {
    return p_.queries->IsInLastChapter(storyId);
}

// ---- the stand-in for the story's task flow ----------------------------------------------------
std::string EndOfContentStory::GetCurrentMapId(const std::string& storyId) {
    // An empty id from the facade is treated like having no facade: both end at the shipped map,
    // so a caller is not left with the "no map" answer.
    if (facade_) {
        auto mapId = facade_->GetCurrentMapId(storyId);
        if (!mapId.empty()) return mapId;
    }
    return KorvaneModules::Map::ShippedMainMap::MapId;
}

// Needs facade_ to be set and does not test it; StartNextTask has done so on both ways here. Each
// run gets a fresh dto in which only the story id is filled in.
void EndOfContentStory::RunNext() {
    auto dto = std::make_shared<StoryRunnerDTO>();
    dto->id = MainStoryId;
    facade_->RunNextTask(std::move(dto));
}

void EndOfContentStory::StartNextTask() {
    const auto& category = Logging::LogCategory::Instance();
    // The null test has to come first: it keeps IsEndOfContent from being called through a null
    // pointer, and everything below relies on facade_ being set.
    if (!facade_ || facade_->IsEndOfContent(MainStoryId)) {
        Log::Info(category, [] { return std::string("The story has no task to start"); });
        return;
    }
    // Asks the wrapped facade, since this class's own IsTaskRunning is a constant false. A press
    // during a running task is dropped without a log line and is not queued.
    if (facade_->IsTaskRunning()) return;
    const auto preview = facade_->GetNextTaskPreviewData(MainStoryId);
    // No item service counts as zero stars: a task costing 1 is then refused, while one costing 0
    // still passes because 0 < 0 is false.
    const int stars = items_ ? items_->GetAmount(StoryCurrency::Id()) : 0;
    // Without a preview there is no price to compare, so the check is passed over. The stars are
    // only compared here, not spent: with a cost of 3, a player holding 3 goes on and one holding
    // 2 gets the log line "2 of 3".
    if (preview && stars < preview->cost) {
        Log::Info(category, [&] {
            return "Not enough stars for the next task: " + std::to_string(stars) + " of " +
                   std::to_string(preview->cost);
        });
        return;
    }
    // With the assets already present the task starts within this call; otherwise the start is
    // left to the download's callback.
    if (facade_->AreNextTaskAssetsReady(MainStoryId)) {
        RunNext();
        return;
    }
    std::weak_ptr<IStoryFacade> facade = facade_;
    facade_->DownloadNextTaskAssets(MainStoryId, [this, facade] {
        auto held = facade.lock();
        // Being called back is not taken as proof that the assets arrived. Readiness is asked
        // again, and if it is still false nothing starts until StartNextTask is called once more.
        if (held && held->AreNextTaskAssetsReady(MainStoryId)) RunNext();
    });
}

void EndOfContentStory::OpenStarBank() {
    Log::Info(Logging::LogCategory::Instance(),
              [] { return std::string("The story has no star bank to open yet"); });
}

// The id is ignored and only the completion flag is set, so the rest keeps the struct's defaults:
// day 1, 0 of 0 tasks and no chest rewards.
StoryDayStatus EndOfContentStory::Get(const std::string& /*storyId*/) {
    StoryDayStatus status;
    status.IsDayComplete = true;
    return status;
}

// ---- composition --------------------------------------------------------------------------------
StorySystemComposer::StorySystemComposer(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<IStoryTransitionViewControllerFactory> storyTransitionViewControllerFactory,
    std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<IStoryPrerequisitesFacade> storyPrerequisitesFacade,
    std::shared_ptr<ITaskItemDistributor> taskItemDistributor,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository> accessRepository,
    std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> localizationRuntime,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
        internetRequiredViewControllerFactory) {
    RegisterTaskScriptTypes();
    // The factory is optional. Without one config is null and goes to EndOfContentChaptersGetter
    // as such, so null is a value that class can receive.
    auto config = configurationGetterFactory
                      ? configurationGetterFactory->GetConfiguration<KorvaneModules::Story::Config>()
                      : nullptr;
    // The runner and the initializer share this reporter, so failures at boot and during a run are
    // reported through the same object.
    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    auto storyDatabase =
        storyContentManifestFacade->CreateDatabaseGetter<StoryDatabase>(StoryConstants::DatabasePath());
    auto bundleIds = storyContentManifestFacade->CreateDatabaseGetter<StoryAssetBundleIdsDatabase>("");
    auto previews = storyContentManifestFacade->CreateDatabaseGetter<StoryTaskPreviewDatabase>("");

    // The locations of the streaming strategy in force, as the story backgrounds take theirs.
    auto policy = std::make_shared<ChapterAssetDeliveryPolicy>(
        storyDatabase,
        KorvaneModules::StreamingMode::StreamingModeEditorStrategy::Current()->CreateAssetLocationFactory());
    auto assetLoader = std::make_shared<KorvaneModules::AssetDelivery::AssetLoader>(
        policy, std::vector<std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocationHandler>>{
                    std::make_shared<StoryBundleFileHandler>()});
    auto internet = std::make_shared<KorvaneModules::RuntimeTools::InternetConnectionStatus>();
    // StoryTaskAssetLoaders and StorySkipper are given the same chapter loader, so a release
    // through either acts on shared state.
    auto chapters =
        std::make_shared<ChapterAssetLoader>(assetLoader, internet, internetRequiredViewControllerFactory);

    // The queries read through this getter, while StoryProgressor advances the story. Both are
    // given the same userSettings, so that the queries answer from the progress the progressor
    // changes.
    auto chapterState = std::make_shared<ChapterStateGetter>(userSettings, analytics);
    // This member has to be assigned before the objects below are built: they copy the pointer,
    // and a copy taken earlier would stay null.
    queries = std::make_shared<StoryProgressQueries>(chapterState, storyDatabase, bundleIds, previews,
                                                     std::make_shared<EndOfContentChaptersGetter>(config));
    auto taskAssets = std::make_shared<StoryTaskAssetLoaders>(queries, chapters);
    auto downloads = std::make_shared<StoryAssetDownloads>(queries, storyPrerequisitesFacade);
    auto readiness = std::make_shared<AreNextTaskAssetsReadyChecker>(queries, storyPrerequisitesFacade);

    // One registry goes to the runner, the initializer and the facade, which is how handlers that
    // other packages add later through the facade reach the first two.
    auto handlers = std::make_shared<TaskHandlerRegistry>();
    // The cast hands Register the step action interface, one of the two handler kinds it takes.
    // Waiting is the only step given a handler here; others have to come in through the facade.
    handlers->Register(typeid(WaitTaskStep), std::static_pointer_cast<ITaskStepActionHandler>(
                                                 std::make_shared<WaitTaskStepActionHandler>()));

    // accessRepository and localizationRuntime are moved from here and are null afterwards, so a
    // new user of either has to be wired above this statement or given a copy.
    auto translations = std::make_shared<StoryTranslationLoader>(
        std::make_shared<ShippedStoryBundlesAccessRepository>(std::move(accessRepository)),
        std::move(localizationRuntime), queries);
    // The runner and the skipper get this wrapper, while the facade gets the plain loader inside
    // it; both end up at the same StoryTranslationLoader.
    auto reloader = std::make_shared<ChapterTranslationReloader>(translations);
    StoryRunnerCollaborators collaborators;
    collaborators.taskAssets = taskAssets;
    collaborators.handlers = handlers;
    collaborators.progressor = std::make_shared<StoryProgressor>(userSettings, queries);
    collaborators.transitions = std::move(storyTransitionViewControllerFactory);
    collaborators.transitionData =
        std::make_shared<StoryTransitionDataGetter>(queries, readiness, storyPrerequisitesFacade);
    collaborators.queries = queries;
    collaborators.downloads = downloads;
    collaborators.translations = reloader;
    collaborators.readiness = readiness;
    collaborators.taskItemDistributor = std::move(taskItemDistributor);
    collaborators.userSettings = userSettings;
    collaborators.analytics = reporter;
    // collaborators is moved from and must not be read below. The facade and the skipper copy
    // runner, so it has to exist before they are built.
    runner = std::make_shared<StoryRunner>(std::move(collaborators));

    auto initializer = std::make_shared<StoryInitializer>(queries, taskAssets, handlers, reporter);
    // Parts is filled by position, so this list has to follow the order of the struct's fields.
    storyFacade = std::make_shared<StoryFacade>(
        StoryFacade::Parts{runner, handlers, initializer, queries, downloads, readiness, translations});

    // The skipper and the cheats facade share this object, so that whoever subscribes through the
    // facade hears of skips made by the skipper; separate instances would cut that link.
    auto skipped = std::make_shared<StorySkippedEvents>();
    auto skipper = std::make_shared<StorySkipper>(userSettings, skipped, chapters, runner, storyDatabase,
                                                  reloader, downloads);
    storyCheatsFacade = std::make_shared<StoryCheatsFacade>(
        skipped, skipper, std::make_shared<LastTaskSkipper>(skipper, queries));
}

// The composer's constructor is described by a list of types and a list of names, ten each,
// matched by position. A new constructor parameter has to be added at the same place in both lists
// and in the constructor itself.
void RegisterStoryFacadeTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The strings are the registered names and do not follow the C++ namespaces:
    // IStoryCheatsFacade lives in Client::Story but is registered under KorvaneModules.Story.
    // Renaming a class here therefore leaves its registered name as it was.
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    Configuration::RegisterConfigurationModule<KorvaneModules::Story::Config>(
        package, "KorvaneModules.Story.Config", "Story");
    package.Interface<IStoryFacade>("Client.Story.IStoryFacade");
    package.Interface<IStoryCheatsFacade>("KorvaneModules.Story.IStoryCheatsFacade");
    package.Interface<IStoryTaskStarter>("Client.Story.IStoryTaskStarter");
    package.Interface<IMainStoryFlowController>("Client.Story.IMainStoryFlowController");
    package.Interface<IStoryDayStatusRetriever>("Client.Story.IStoryDayStatusRetriever");
    package.Interface<ITaskItemDistributor>("Client.Story.ITaskItemDistributor");
    package.Class<StorySystemComposer>("KorvaneModules.Story.StorySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<IStoryTransitionViewControllerFactory>,
                     std::shared_ptr<IStoryContentManifestFacade>, std::shared_ptr<IStoryPrerequisitesFacade>,
                     std::shared_ptr<ITaskItemDistributor>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<AssetDelivery::IAutomaticAssetBundlesAccessRepository>,
                     std::shared_ptr<Localization::ILocalizationRuntime>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>>(
            {.Parameters = {"userSettings", "storyTransitionViewControllerFactory",
                            "storyContentManifestFacade", "storyPrerequisitesFacade", "taskItemDistributor",
                            "analytics", "accessRepository", "localizationRuntime",
                            "configurationGetterFactory", "internetRequiredViewControllerFactory"}})
        .Field("storyFacade", &StorySystemComposer::storyFacade)
        .Field("storyCheatsFacade", &StorySystemComposer::storyCheatsFacade);
}

} // namespace Client::Story
