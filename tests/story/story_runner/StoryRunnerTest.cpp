/*
 * Plays story tasks from start to end on simulated frames and checks what happens and in which
 * order. The fixture's Make wires a real StoryRunner to fakes; the cover, the payment, the step
 * handlers and the save hook write into one shared log, so their order can be compared as a single
 * list. A test calls Make, sets a position with At and plays with RunNext. The same wiring serves
 * the tests of skipping, translations, downloads and the boot map, while the chapter loader's
 * retries have fakes of their own.
 */
#include "story/story_runner/StoryRunner.h"

#include "core/analytics/IAnalytics.h"
#include "core/assets/AssetBundle.h"
#include "core/assets/AssetDelivery.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonSerializer.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/TranslationLoading.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_assets/StoryTranslations.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_progress/StoryProgressQueries.h"
#include "story/story_runner/StorySkipping.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/task_rewards/TaskItemDistribution.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace StoryRunnerTest {

using namespace Client::Story;
using KorvaneModules::Story::ChapterState;
using StoryTestSupport::Frame;

using Log = std::shared_ptr<std::vector<std::string>>;

// ---- a test story's own step and staging, recorded ----------------------------------------------
class NamedStep final : public TaskStepAction {
public:
    std::string Name;
    float Seconds = 0;
};
class NamedStaging final : public TaskStaging {
public:
    std::string Name;
};
// The name given to JsonType is the `_type_` value in the task scripts, and "n" and "s" are the
// keys that Script writes; change one side and the scripts stop decoding as this type.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NamedStep>& r) {
    r.Name("Tests.NamedStep")
        .JsonType("TestNamedStep")
        .Base<TaskStepAction>()
        .Field("n", &NamedStep::Name)
        .Field("s", &NamedStep::Seconds);
}
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NamedStaging>& r) {
    r.Name("Tests.NamedStaging")
        .JsonType("TestNamedStaging")
        .Base<TaskStaging>()
        .Field("n", &NamedStaging::Name);
}

// Handles both steps and stagings, so their lines land in one log in the order they start. The tag
// tells two instances apart.
class Recording final : public ITaskStepActionHandler, public ITaskStagingHandler {
public:
    explicit Recording(Log log, std::string tag = "") : log_(std::move(log)), tag_(std::move(tag)) {}
    Fibers::Routine Run(std::shared_ptr<const TaskStepAction> step) override {
        // The handler is registered under NamedStep alone, so the cast holds. The step is taken by
        // value and lives in the coroutine, which keeps `named` valid across the wait.
        const auto* named = dynamic_cast<const NamedStep*>(step.get());
        log_->push_back(tag_ + "step " + named->Name);
        co_yield Fibers::FiberHelper::Wait(named->Seconds);
    }
    Fibers::Routine Run(std::shared_ptr<const TaskStaging> staging) override {
        log_->push_back(tag_ + "staging " + dynamic_cast<const NamedStaging*>(staging.get())->Name);
        co_return;
    }

private:
    Log log_;
    std::string tag_;
};

// ---- the transition cover, recorded -------------------------------------------------------------
class Transitions final : public IStoryTransitionViewControllerFactory {
public:
    // One cover. A task that is played through uses one cover before it and another for the
    // position that follows, so the number in the log line tells which of them acted.
    class Controller final : public IStoryTransitionViewController {
    public:
        Controller(Log log, int number) : log_(std::move(log)), n_(std::to_string(number)) {}
        // For cover 2 at chapter 1, task 0 this logs "show#2 1,0"; " end" follows when the data
        // says the content is over.
        Fibers::Routine ShowView(StoryTransitionData data) override {
            log_->push_back("show#" + n_ + " " + std::to_string(data.chapterIndex) + "," +
                            std::to_string(data.taskIndex) + (data.isEndOfContent ? " end" : ""));
            co_return;
        }
        Fibers::Routine FadeIn(bool skip) override {
            log_->push_back("fadeIn#" + n_ + (skip ? " instantly" : ""));
            co_return;
        }
        Fibers::Routine TryRunNewChapterAnimation() override {
            log_->push_back("newChapter#" + n_);
            co_return;
        }
        Fibers::Routine FadeOut() override {
            log_->push_back("fadeOut#" + n_);
            co_return;
        }
        bool IsAnimating() const override { return false; }
        void Toggle(bool value) override { log_->push_back("toggle#" + n_ + (value ? " on" : " off")); }
        void Close() override { log_->push_back("close#" + n_); }

    private:
        Log log_;
        std::string n_;
    };
    explicit Transitions(Log log) : log_(std::move(log)) {}
    std::shared_ptr<IStoryTransitionViewController> Create() override {
        return std::make_shared<Controller>(log_, ++made_);
    }

private:
    Log log_;
    int made_ = 0;
};

class Chapters final : public IChapterAssetLoader {
public:
    // An index outside the list leaves the result unset, which the runner takes as a chapter that
    // did not come. The call is counted before that check, so `loads` includes failed ones.
    Fibers::Routine LoadChapter(std::string, int index, ChapterResult result) override {
        ++loads;
        if (index >= 0 && index < static_cast<int>(chapters.size())) result->value = chapters[index];
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override {
        ++releases;
        co_return;
    }
    std::vector<std::shared_ptr<ChapterAsset>> chapters;
    int loads = 0, releases = 0;
};

class Distributor final : public ITaskItemDistributor {
public:
    Distributor(Log log, std::shared_ptr<StoryTestSupport::StorySettings> settings)
        : log_(std::move(log)), settings_(std::move(settings)) {}
    // Records the stored position and the number of saves at the moment of payment. "pay c0t1 at
    // 0,2 after 0 saves" thus proves that the position had moved on but had not been written yet.
    // The story needs an entry by then, or `at` throws.
    void Distribute(const TaskAsset& task) override {
        const auto& position = settings_->state->StoriesState->at("Main");
        log_->push_back("pay " + task.PreviewData.title + " at " + std::to_string(position->ChapterIndex) +
                        "," + std::to_string(position->TaskIndex) + " after " +
                        std::to_string(settings_->saves) + " saves");
    }

private:
    Log log_;
    std::shared_ptr<StoryTestSupport::StorySettings> settings_;
};

// The translation bundles and the runtime they are handed to.
class Bundles final : public KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository {
public:
    // The access to one bundle, which counts as not downloaded until Download has run. The owner
    // is held by reference, so the Bundles object must outlive its accesses.
    class Access final : public KorvaneModules::AssetDelivery::IAutomaticAssetBundleAccess {
    public:
        explicit Access(Bundles& owner) : owner_(owner) {}
        bool IsAssetBundleDownloaded() const override { return downloaded; }
        bool IsAssetBundleLoadedIntoMemory() const override { return false; }
        bool IsDownloading() const override { return false; }
        bool IsUnloading() const override { return false; }
        Fibers::Routine Download(KorvaneModules::AssetDelivery::DownloadPriority) override {
            ++owner_.downloads;
            downloaded = true;
            co_return;
        }
        std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle> LoadFromCache() override {
            return downloaded ? std::make_shared<KorvaneModules::AssetDelivery::MemoryAssetBundle>()
                              : nullptr;
        }
        std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle> Get() const override { return nullptr; }
        Fibers::Routine Unload(bool) override { co_return; }
        bool downloaded = false;
        Bundles& owner_;
    };
    // Creates an access on the first request for an id and returns the same one afterwards. That
    // keeps the downloaded flag, so a repeated request adds to `requested` but need not add to
    // `downloads`.
    std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundleAccess>
    Get(const KorvaneModules::AssetDelivery::IAssetIdentifier& identifier) override {
        requested.push_back(identifier.Id());
        auto& access = accesses[identifier.Id()];
        if (!access) access = std::make_shared<Access>(*this);
        return access;
    }
    std::map<std::string, std::shared_ptr<Access>> accesses;
    std::vector<std::string> requested;
    int downloads = 0;
};

class Localization final : public KorvaneModules::Localization::ILocalizationRuntime {
public:
    KorvaneModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    // There is no formatter to return a reference to, so a call ends the test program at once.
    KorvaneModules::Localization::StringFormatter& GetStringFormatter() override { std::abort(); }
    void UpdateTranslations(KorvaneModules::Localization::IAssetBundleReader&) override { ++updates; }
    Fibers::Routine
    UpdateTranslationsAsync(std::shared_ptr<KorvaneModules::Localization::IAsyncAssetBundleReader>) override {
        co_return;
    }
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<KorvaneModules::Localization::ILanguageFormatter>) override {}
    int updates = 0;
};

class FixedConfig final : public KorvaneModules::Configuration::IConfigGetter<KorvaneModules::Story::Config> {
public:
    std::shared_ptr<KorvaneModules::Story::Config> Get() override { return config; }
    std::shared_ptr<KorvaneModules::Story::Config> config = std::make_shared<KorvaneModules::Story::Config>();
};

template <class T> class Fixed final : public IDatabaseGetter<T> {
public:
    explicit Fixed(std::shared_ptr<const T> database) : database_(std::move(database)) {}
    std::shared_ptr<const T> Get() override { return database_; }
    std::shared_ptr<const T> database_;
};

// A story of chapters of the given task counts; task t of chapter c stages "c<c>t<t>-in" and
// "-out" around one step "c<c>t<t>" of `seconds`.
class RunnerFixture : public ::testing::Test {
protected:
    // Builds the content, the collaborators and the runner. Call it once per test, because
    // chapters are appended to the loader's list and a second call would leave the first story's
    // chapters in front. `endOfContentChapter` is the first closed chapter: with 2, position (2,
    // 0) is the end of content.
    void Make(const std::vector<int>& taskCounts, int endOfContentChapter) {
        KorvaneModules::JSON::JsonTypes::Register<NamedStep>();
        KorvaneModules::JSON::JsonTypes::Register<NamedStaging>();
        content = std::make_unique<StoryTestSupport::TestContent>(taskCounts);
        config->config->EndOfContentChaptersPerStory =
            std::vector<KorvaneModules::Story::StoryEndOfContentChapterData>{{"Main", endOfContentChapter}};
        for (std::size_t c = 0; c < taskCounts.size(); ++c) {
            auto chapter = std::make_shared<ChapterAsset>();
            for (int t = 0; t < taskCounts[c]; ++t) {
                TaskAsset asset;
                // The preview title, such as "c0t1", also becomes the asset name and the text in
                // the script, so log lines, payments and analytics events can be matched by one
                // name.
                asset.PreviewData =
                    content->previews->storyMappings[0].chapterMappings[c].tasksPreviewData[t];
                asset.name = asset.PreviewData.title;
                asset.json = Script(asset.name, 0.5f);
                chapter->taskAssets.push_back(asset);
            }
            chapters->chapters.push_back(chapter);
        }
        queries = std::make_shared<StoryProgressQueries>(
            std::make_shared<ChapterStateGetter>(settings, analytics),
            std::make_shared<Fixed<StoryDatabase>>(content->story),
            std::make_shared<Fixed<StoryAssetBundleIdsDatabase>>(content->bundles),
            std::make_shared<Fixed<StoryTaskPreviewDatabase>>(content->previews),
            std::make_shared<EndOfContentChaptersGetter>(config));
        // Looks into `present` when asked and not now, so a test can take a bundle away after
        // Make.
        prerequisites = std::make_shared<StoryPrerequisites>(
            [this](const std::string& id) { return present.contains(id); });
        downloads = std::make_shared<StoryAssetDownloads>(queries, prerequisites);
        auto readiness = std::make_shared<AreNextTaskAssetsReadyChecker>(queries, prerequisites);
        taskAssets = std::make_shared<StoryTaskAssetLoaders>(queries, chapters);
        translations = std::make_shared<StoryTranslationLoader>(bundles, localization, queries);
        // Recording implements both handler interfaces, so the cast says which kind of
        // registration is meant.
        handlers->Register(typeid(NamedStep), std::static_pointer_cast<ITaskStepActionHandler>(recording));
        handlers->Register(typeid(NamedStaging), std::static_pointer_cast<ITaskStagingHandler>(recording));
        handlers->Register(typeid(WaitTaskStep), std::static_pointer_cast<ITaskStepActionHandler>(
                                                     std::make_shared<WaitTaskStepActionHandler>()));
        StoryRunnerCollaborators c;
        c.taskAssets = taskAssets;
        c.handlers = handlers;
        // The progressor, the distributor and the runner work on the same settings object, which
        // is why a payment can see the advance before it is saved.
        c.progressor = std::make_shared<StoryProgressor>(settings, queries);
        c.transitions = std::make_shared<Transitions>(log);
        c.transitionData = std::make_shared<StoryTransitionDataGetter>(queries, readiness, prerequisites);
        c.queries = queries;
        c.downloads = downloads;
        c.translations = std::make_shared<ChapterTranslationReloader>(translations);
        c.readiness = readiness;
        c.taskItemDistributor = distributor;
        c.userSettings = settings;
        c.analytics = std::make_shared<AnalyticsReporter>(analytics);
        runner = std::make_shared<StoryRunner>(std::move(c));
        // Collects the titles of the tasks the run completed, so a chained run ends with a single
        // line such as "ended c0t1 c1t0".
        ended = runner->RunnerEnded().Subscribe([this](const std::vector<TaskPreviewData>& tasks) {
            std::string titles;
            for (const auto& task : tasks)
                titles += " " + task.title;
            log->push_back("ended" + titles);
        });
        taskEnded = runner->TaskEnded().Subscribe(
            [this](const TaskAsset& task) { log->push_back("taskEnded " + task.name); });
        settings->onSave = [this] { log->push_back("save"); };
    }
    // Makes a task with an opening staging, one step and an ending staging: for "c0t1" and 0.5
    // these are "c0t1-in", "c0t1" lasting 0.500000 seconds and "c0t1-out". The name goes into the
    // JSON unescaped, so it must not hold quotes or backslashes.
    static std::string Script(const std::string& name, float seconds) {
        return R"({"ss":[{"_type_":"TestNamedStaging","n":")" + name +
               R"(-in"}],"sg":[{"s":[{"_type_":"TestNamedStep","n":")" + name + R"(","s":)" +
               std::to_string(seconds) + R"(}]}],"es":[{"_type_":"TestNamedStaging","n":")" + name +
               R"(-out"}]})";
    }
    // Sets the position in memory without saving, so the save count is not touched by preparing a
    // test.
    void At(int c, int t) {
        (*settings->state->StoriesState)["Main"] = std::make_shared<ChapterState>(ChapterState{c, t});
    }
    ChapterAndTaskIndex Position() { return queries->Position("Main"); }
    // Clears the log and plays the next task of Main until the run ends, chained tasks included.
    // Returns the simulated seconds it took, which the timing test compares.
    float RunNext() {
        auto dto = std::make_shared<StoryRunnerDTO>();
        dto->id = "Main";
        log->clear();
        return world.Run(runner->Run(dto));
    }
    // Lists each event as its name and, when the first parameter is text, that text:
    // "storyTaskCompleted c0t1". The parameters are held in a local so that the text pointer stays
    // valid.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& event : analytics->events) {
            auto parameters = event->Parameters();
            const auto* text = parameters.empty() ? nullptr : parameters[0].value.AsString();
            names.push_back(event->EventName() + (text ? " " + *text : std::string()));
        }
        return names;
    }

    StoryTestSupport::StoryWorld world;
    // Members are built in the order written here: the log and the settings must stand above the
    // fakes that receive them in their initializers.
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<StoryTestSupport::StorySettings> settings =
        std::make_shared<StoryTestSupport::StorySettings>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::unique_ptr<StoryTestSupport::TestContent> content;
    std::shared_ptr<Chapters> chapters = std::make_shared<Chapters>();
    std::set<std::string> present = {"Chapter0", "Chapter1", "Chapter2", "shared"};
    std::shared_ptr<StoryPrerequisites> prerequisites;
    std::shared_ptr<StoryProgressQueries> queries;
    std::shared_ptr<StoryAssetDownloads> downloads;
    std::shared_ptr<StoryTaskAssetLoaders> taskAssets;
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    std::shared_ptr<Localization> localization = std::make_shared<Localization>();
    std::shared_ptr<StoryTranslationLoader> translations;
    std::shared_ptr<TaskHandlerRegistry> handlers = std::make_shared<TaskHandlerRegistry>();
    std::shared_ptr<Recording> recording = std::make_shared<Recording>(log);
    std::shared_ptr<Distributor> distributor = std::make_shared<Distributor>(log, settings);
    std::shared_ptr<StoryRunner> runner;
    // Declared last, so the subscriptions are destroyed first, while the runner and the log that
    // their callbacks write to still exist.
    Engine::Subscription ended, taskEnded;
};

TEST_F(RunnerFixture, ATaskRunsItsSeventeenStepsInOrderAndPaysBeforeTheOneSave) {
    Make({3, 3}, 2);
    At(0, 1);
    const int savesBefore = settings->saves;
    RunNext();
    // The first cover hides the opening staging and the second the ending one. The position moves
    // on before the payment and is saved after it, so the items and the progress go into the same
    // save; the ending staging comes after that save.
    EXPECT_EQ(*log,
              (std::vector<std::string>{"show#1 0,1", "fadeIn#1", "staging c0t1-in", "fadeOut#1", "step c0t1",
                                        "show#2 0,2", "fadeIn#2", "taskEnded c0t1",
                                        "pay c0t1 at 0,2 after " + std::to_string(savesBefore) + " saves",
                                        "save", "staging c0t1-out", "ended c0t1", "fadeOut#2"}));
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{0, 2}));
    EXPECT_EQ(settings->saves, savesBefore + 1);
    EXPECT_EQ(chapters->releases, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"storyTaskCompleted c0t1"}));
    EXPECT_FALSE(runner->IsRunning());
}

TEST_F(RunnerFixture, ActionsOfAStepRunTogetherAndStepsOneAfterAnother) {
    Make({2}, 1);
    At(0, 0);
    // Waits of 1 and 2 seconds in one group run side by side and take 2 seconds, not 3. The second
    // script puts two waits of 1 second in two groups, which take 1 + 1 = 2 and not 1.
    chapters->chapters[0]->taskAssets[0].json =
        R"({"sg":[{"s":[{"_type_":"WaitTaskStep","s":1},{"_type_":"WaitTaskStep","s":2}]}]})";
    chapters->chapters[0]->taskAssets[1].json =
        R"({"sg":[{"s":[{"_type_":"WaitTaskStep","s":1}]},{"s":[{"_type_":"WaitTaskStep","s":1}]}]})";
    EXPECT_NEAR(RunNext(), 2.0f, 0.1f);
    // The first run moved the position to task 1, so this one plays the second script.
    EXPECT_NEAR(RunNext(), 2.0f, 0.1f);
}

TEST_F(RunnerFixture, ANewChapterWithItsBundlesChainsWithoutFadingOutAndReportsAtTheChainsEnd) {
    Make({2, 1, 1}, 2);
    // Playing c0t1 ends chapter 0, and the bundles of chapter 1 are present, so the same run goes
    // on into c1t0. It stops before chapter 2, which exists but is closed by the cap.
    At(0, 1);
    RunNext();
    // Cover 3 is switched off while cover 2 still hides the screen, then comes in instantly before
    // cover 2 closes, so one of them is up until the new chapter's opening staging is done.
    EXPECT_EQ(*log,
              (std::vector<std::string>{"show#1 0,1", "fadeIn#1", "staging c0t1-in", "fadeOut#1", "step c0t1",
                                        "show#2 1,0", "fadeIn#2", "taskEnded c0t1",
                                        "pay c0t1 at 1,0 after 0 saves", "save", "staging c0t1-out",
                                        // the chained run takes the cover over: no fade-out of #2
                                        "show#3 1,0", "toggle#3 off", "staging c1t0-in", "fadeIn#3 instantly",
                                        "close#2", "fadeOut#3", "step c1t0", "show#4 2,0 end", "fadeIn#4",
                                        "taskEnded c1t0", "pay c1t0 at 2,0 after 1 saves", "save",
                                        "staging c1t0-out", "ended c0t1 c1t0", "fadeOut#4"}));
    // The run reaches (2, 0) with a cap of 2, so the story itself is reported as completed after
    // its last task.
    EXPECT_EQ(Events(), (std::vector<std::string>{"storyTaskCompleted c0t1", "storyTaskCompleted c1t0",
                                                  "storyCompleted Main"}));
    EXPECT_EQ(bundles->requested, (std::vector<std::string>{"Chapter1Localization"}))
        << "translations per chapter";
    EXPECT_EQ(localization->updates, 1);
    EXPECT_FALSE(runner->IsRunning());
}

TEST_F(RunnerFixture, ANewChapterWithoutItsBundlesEndsTheRunThere) {
    Make({1, 1}, 2);
    // Without this bundle chapter 1 cannot be started, yet the advance to (1, 0) is kept: the run
    // ends like one inside a chapter, with the cover fading out.
    present.erase("Chapter1");
    At(0, 0);
    RunNext();
    ASSERT_GE(log->size(), 2u);
    EXPECT_EQ(log->back(), "fadeOut#2");
    EXPECT_EQ((*log)[log->size() - 2], "ended c0t0");
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{1, 0}));
}

TEST_F(RunnerFixture, AtTheEndOfContentTheCoverShowsAndClosesWithNoEvent) {
    Make({1}, 1);
    // One chapter with a cap of 1 makes (1, 0) the end of content, so there is no task to load and
    // "ended" is not sent either.
    At(1, 0);
    RunNext();
    EXPECT_EQ(*log, (std::vector<std::string>{"show#1 1,0 end", "fadeIn#1", "close#1"}));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(chapters->loads, 0);
}

TEST_F(RunnerFixture, ATaskThatDoesNotDecodeOrHasNoHandlerClosesTheCoverAndIsReported) {
    Make({2}, 1);
    // The scripts fail in turn through cut-off JSON, a type name that the fixture does not
    // register, and a staging for which Make registers no handler. The outcome must be the same:
    // one error event, no payment, no save and the position unchanged.
    for (const char* script :
         {R"({"sg":[{"s":[{"_type_":"WaitTask)", R"({"sg":[{"s":[{"_type_":"Teleport"}]}]})",
          R"({"ss":[{"_type_":"SetBackgroundStaging","bn":"x"}]})"}) {
        SCOPED_TRACE(script);
        At(0, 0);
        analytics->events.clear();
        const int saves = settings->saves;
        chapters->chapters[0]->taskAssets[0].json = script;
        RunNext();
        ASSERT_EQ(log->size(), 3u);
        // The transitions factory keeps counting over the scripts, so the cover's number differs
        // from one to the next and just the prefix is compared.
        EXPECT_EQ((*log)[0].substr(0, 5), "show#");
        EXPECT_EQ((*log)[1].substr(0, 7), "fadeIn#");
        EXPECT_EQ((*log)[2].substr(0, 6), "close#");
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0]->EventName(), "clientError");
        EXPECT_EQ(Position(), (ChapterAndTaskIndex{0, 0}));
        EXPECT_EQ(settings->saves, saves);
        EXPECT_FALSE(runner->IsRunning());
    }
}

TEST_F(RunnerFixture, ARunCutShortBeforeItsItemsLeavesThePositionAsSaved) {
    Make({3}, 1);
    At(0, 0);
    // The second cover never finishes fading in: a new run starts meanwhile.
    class Stuck final : public IStoryTransitionViewControllerFactory {
    public:
        class Cover final : public IStoryTransitionViewController {
        public:
            explicit Cover(bool stuck) : stuck_(stuck) {}
            Fibers::Routine ShowView(StoryTransitionData) override { co_return; }
            // Yields once per frame without end when stuck, so the run waits in this fade until it
            // is terminated.
            Fibers::Routine FadeIn(bool) override {
                while (stuck_)
                    co_yield nullptr;
            }
            Fibers::Routine TryRunNewChapterAnimation() override { co_return; }
            Fibers::Routine FadeOut() override { co_return; }
            bool IsAnimating() const override { return false; }
            void Toggle(bool) override {}
            void Close() override {}
            bool stuck_;
        };
        std::shared_ptr<IStoryTransitionViewController> Create() override {
            // The second cover is the one over the next position in the first run. The run that
            // follows gets covers 3 and 4 and can finish.
            return std::make_shared<Cover>(++made == 2);
        }
        int made = 0;
    };
    StoryRunnerCollaborators c;
    // Rebuild the runner around the stuck cover.
    auto stuck = std::make_shared<Stuck>();
    auto readiness = std::make_shared<AreNextTaskAssetsReadyChecker>(queries, prerequisites);
    c.taskAssets = taskAssets;
    c.handlers = handlers;
    c.progressor = std::make_shared<StoryProgressor>(settings, queries);
    c.transitions = stuck;
    c.transitionData = std::make_shared<StoryTransitionDataGetter>(queries, readiness, prerequisites);
    c.queries = queries;
    c.downloads = downloads;
    c.translations = std::make_shared<ChapterTranslationReloader>(translations);
    c.readiness = readiness;
    c.taskItemDistributor = distributor;
    c.userSettings = settings;
    c.analytics = std::make_shared<AnalyticsReporter>(analytics);
    // The log subscriptions belong to the fixture's own runner, so this one writes no "ended" or
    // "taskEnded" lines; payments still reach the log through the shared distributor.
    StoryRunner cut(std::move(c));
    auto dto = std::make_shared<StoryRunnerDTO>();
    dto->id = "Main";
    log->clear();
    // What each save writes of the position.
    std::vector<ChapterAndTaskIndex> saved;
    // Reads the position inside the save, when it is what would be written, and not afterwards.
    settings->onSave = [this, &saved] { saved.push_back(Position()); };
    cut.RunNextTask(dto);
    // Long enough for the 0.5-second step to end and for the run to hang in the second cover's
    // fade.
    world.Frames(2);
    EXPECT_TRUE(cut.IsRunning());
    // Another part of the game saves while the cover fades in over the new position; then the game
    // is killed, and the next start reads what that save wrote.
    settings->SaveLocalSettings();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (ChapterAndTaskIndex{0, 0})) << "a save in the fade writes the task not done";
    cut.RunNextTask(dto); // terminates the first run
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{0, 0})) << "not paid, so not done";
    const auto pays = [this] {
        return std::count_if(log->begin(), log->end(),
                             [](const std::string& e) { return e.rfind("pay", 0) == 0; });
    };
    EXPECT_EQ(pays(), 0);
    EXPECT_EQ(saved.size(), 1u);
    // The new run plays the same task once, paid and saved with its advance.
    world.Frames(2);
    EXPECT_FALSE(cut.IsRunning());
    EXPECT_EQ(pays(), 1);
    // The cut run saved nothing itself: the first entry is the outside save, the second the new
    // run's.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], (ChapterAndTaskIndex{0, 1}));
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{0, 1}));
}

TEST(TaskHandlerRegistry, TheFirstHandlerOfATypeWins) {
    auto log = std::make_shared<std::vector<std::string>>();
    TaskHandlerRegistry registry;
    registry.Register(typeid(NamedStaging), std::static_pointer_cast<ITaskStagingHandler>(
                                                std::make_shared<Recording>(log, "first ")));
    // The later registration for the same type is ignored: it neither replaces the first nor runs
    // beside it.
    registry.Register(typeid(NamedStaging), std::static_pointer_cast<ITaskStagingHandler>(
                                                std::make_shared<Recording>(log, "second ")));
    auto staging = std::make_shared<NamedStaging>();
    staging->Name = "x";
    StoryTestSupport::StoryWorld world;
    world.Run(registry.Run(std::shared_ptr<const TaskStaging>(staging)));
    EXPECT_EQ(*log, (std::vector<std::string>{"first staging x"}));
}

// ---- skipping -----------------------------------------------------------------------------------

TEST_F(RunnerFixture, SkippingHandsOverThePassedTasksThenStoresAndStartsTheTarget) {
    Make({3, 3, 3}, 3);
    At(0, 0);
    auto skipped = std::make_shared<StorySkippedEvents>();
    auto reloader = std::make_shared<ChapterTranslationReloader>(translations);
    auto skipper = std::make_shared<StorySkipper>(settings, skipped, chapters, runner,
                                                  std::make_shared<Fixed<StoryDatabase>>(content->story),
                                                  reloader, downloads);
    StoryCheatsFacade cheats(skipped, skipper, std::make_shared<LastTaskSkipper>(skipper, queries));
    std::size_t handedOver = 0;
    int savesAtHandOver = -1;
    // Not a coroutine itself: the body runs at the call, so the save count is the one at the
    // hand-over. The wait it returns then runs as the subscriber's routine.
    auto subscription = cheats.StorySkipped().Subscribe([&](const SkippedTasks& tasks) -> Fibers::Routine {
        handedOver = tasks.size();
        savesAtHandOver = settings->saves;
        return Fibers::FiberHelper::Wait(0.1f);
    });
    const int savesBefore = settings->saves;
    world.Run(cheats.SkipToTaskAsync("Main", std::string("Chapter2"), 1));
    // 3 tasks of chapter 0, 3 of chapter 1 and 1 of chapter 2 lie before (2, 1): 7 in total.
    EXPECT_EQ(handedOver, 7u);
    EXPECT_EQ(savesAtHandOver, savesBefore) << "the position is written after the subscribers";
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{2, 1}));
    EXPECT_TRUE(runner->IsRunning()) << "the target task starts on the runner's fiber";
    EXPECT_EQ(bundles->requested.back(), "Chapter2Localization");
    // The skip has returned, but the target task still plays on the runner's fiber; these frames
    // let it finish and advance to (2, 2).
    world.Frames(3);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{2, 2}));

    world.Run(cheats.SkipToTaskAsync("Main", 0, 0));
    // Nothing lies before (0, 0). The subscriber is called all the same, since the count was 7
    // until now.
    EXPECT_EQ(handedOver, 0u);
    world.Frames(3);
    world.Run(cheats.SkipToLastTaskAsync("Main"));
    // The last task is (2, 2), with 3 + 3 + 2 = 8 tasks before it.
    EXPECT_EQ(handedOver, 8u);
    world.Frames(3);

    for (const auto& [chapter, message] : std::vector<std::pair<std::string, std::string>>{
             {"Nowhere", "No chapter Nowhere found in story Main"}}) {
        At(1, 1);
        try {
            world.Run(cheats.SkipToTaskAsync("Main", chapter, 0));
            ADD_FAILURE();
        } catch (const System::ArgumentException& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(Position(), (ChapterAndTaskIndex{1, 1}));
    }
}

// ---- translations -------------------------------------------------------------------------------

TEST_F(RunnerFixture, TheCurrentChaptersTranslationsDownloadOnceAndUpdateEachTime) {
    Make({2, 2}, 2);
    At(1, 0);
    world.Run(translations->LoadActiveChapter("Main"));
    world.Run(translations->LoadActiveChapter("Main"));
    // The bundle is asked for on both loads, but the access it gets remembers the first download,
    // so there is one download and two updates.
    EXPECT_EQ(bundles->requested, (std::vector<std::string>{"Chapter1Localization", "Chapter1Localization"}));
    EXPECT_EQ(bundles->downloads, 1);
    EXPECT_EQ(localization->updates, 2);
    At(2, 0);
    // At (2, 0) the content is over, so there is no active chapter and no bundle id to load.
    EXPECT_EQ(translations->GetActiveChapterBundleId("Main"), std::nullopt);
    EXPECT_EQ(translations->GetActiveChapterBundleId("Side"), std::nullopt);
}

// ---- downloads ----------------------------------------------------------------------------------

TEST_F(RunnerFixture, TheNextTaskDownloadIsInteractiveAndNothingHappensAtTheEnd) {
    Make({2, 2}, 2);
    At(2, 0);
    int done = 0, started = 0;
    auto a = downloads->Started().Subscribe([&] { ++started; });
    // At the end of content the completion callback is not called either, so a caller must not
    // wait for it.
    downloads->DownloadNextTaskAssets("Main", [&] { ++done; });
    world.Frames(0.1f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(done, 0);
    At(0, 1);
    downloads->DownloadNextTaskAssets("Main", [&] { ++done; });
    world.Frames(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done, 1);
}

} // namespace StoryRunnerTest

namespace StoryRunnerTest {

// ---- restoring the map at boot ------------------------------------------------------------------

TEST_F(RunnerFixture, AtBootTheLastCompletedTasksEndingStagingsAreApplied) {
    Make({4, 4, 4, 4}, 3);
    StoryInitializer initializer(queries, taskAssets, handlers,
                                 std::make_shared<AnalyticsReporter>(analytics));
    struct Case {
        int c, t;
        std::vector<std::string> applied;
    };
    // A start in mid-chapter restores the ending of the task before: (1, 3) gives c1t2. At an open
    // chapter's start there is nothing to restore, and at the cap or far past it, (3, 0) and (9,
    // 0), the last open task c2t3 counts. Opening stagings and steps are not replayed.
    for (const auto& k : std::vector<Case>{{0, 0, {}},
                                           {1, 3, {"staging c1t2-out"}},
                                           {2, 0, {}},
                                           {3, 0, {"staging c2t3-out"}},
                                           {9, 0, {"staging c2t3-out"}}}) {
        SCOPED_TRACE(std::to_string(k.c) + "," + std::to_string(k.t));
        At(k.c, k.t);
        log->clear();
        // The counter runs on over the cases, so the loads are compared as a difference: one when
        // a staging is applied and none otherwise.
        const int loads = chapters->loads;
        world.Run(initializer.Initialize("Main"));
        EXPECT_EQ(*log, k.applied);
        EXPECT_EQ(chapters->loads - loads, k.applied.empty() ? 0 : 1);
    }
}

// ---- a chapter that does not come ---------------------------------------------------------------

class NeverLoads final : public KorvaneModules::AssetDelivery::IAssetLoader {
public:
    // Ends after one yield without setting the result, which is how a failed load looks to the
    // loader. The frames spent here add a little to the times checked below.
    Fibers::Routine LoadAsset(std::string, std::type_index, LoadResult) override {
        ++attempts;
        co_yield nullptr;
    }
    void ReleaseAsset(const std::string&) override {}
    Fibers::Routine UnloadReleasedAssets() override { co_return; }
    int attempts = 0;
};

class SwitchableInternet final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return online; }
    bool online = true;
};

class CountingViews final : public Client::StoryPrerequisites::IInternetRequiredViewControllerFactory {
public:
    class Controller final : public Client::StoryPrerequisites::IInternetRequiredViewController {
    public:
        explicit Controller(CountingViews& views) : views_(views) {}
        Fibers::Routine ShowView() override {
            ++views_.shown;
            co_return;
        }
        Fibers::Routine Close() override {
            ++views_.closed;
            co_return;
        }
        // The counts live in the factory, because the loader creates controllers that the test
        // does not get hold of.
        CountingViews& views_;
    };
    std::shared_ptr<Client::StoryPrerequisites::IInternetRequiredViewController> Create() override {
        return std::make_shared<Controller>(*this);
    }
    int shown = 0, closed = 0;
};

TEST(ChapterAssetLoader, RetriesWithGrowingPausesThenBacksOutWithAnErrorOrBehindTheInternetView) {
    StoryTestSupport::StoryWorld world;
    auto assets = std::make_shared<NeverLoads>();
    auto internet = std::make_shared<SwitchableInternet>();
    auto views = std::make_shared<CountingViews>();
    ChapterAssetLoader loader(assets, internet, views);
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ChapterAsset>>>();
    TestSupport::LogCapture log;
    // Online: pauses of 0.5, 1 and 2 seconds between four attempts, then an Error.
    EXPECT_NEAR(world.Run(loader.LoadChapter("Main", 0, result)), 3.5f, 0.2f);
    EXPECT_EQ(assets->attempts, ChapterAssetLoader::MaxAttempts);
    // Giving up is told through a null result and not an exception, and the runner closes its
    // cover on it.
    EXPECT_EQ(result->value, nullptr);
    EXPECT_TRUE(log.Logged("Chapter Main#0 could not be loaded after 4 attempts"));
    EXPECT_EQ(views->shown, 0);

    // Offline: behind the internet-required view until the connection is back, never for ever.
    internet->online = false;
    // The connection does not return here, so the polls run out: 3.5 seconds of retries, plus
    // about one second per poll up to MaxInternetPolls.
    EXPECT_NEAR(world.Run(loader.LoadChapter("Main", 1, result), 120),
                3.5f + static_cast<float>(ChapterAssetLoader::MaxInternetPolls), 1.0f);
    // The view is closed again even though the connection is still down, so giving up does not
    // leave it on the screen.
    EXPECT_EQ(views->shown, 1);
    EXPECT_EQ(views->closed, 1);
    EXPECT_TRUE(log.Logged("Chapter Main#1 could not be loaded after 4 attempts (offline)"));
}

TEST_F(RunnerFixture, ARunWhoseChapterNeverComesClosesTheCoverAndChangesNothing) {
    Make({2}, 1);
    At(0, 0);
    // Emptied after Make, so the loader finds no chapter for index 0 and leaves the result unset.
    chapters->chapters.clear();
    RunNext();
    EXPECT_EQ(*log, (std::vector<std::string>{"show#1 0,0", "fadeIn#1", "close#1"}));
    EXPECT_EQ(Position(), (ChapterAndTaskIndex{0, 0}));
    EXPECT_EQ(settings->saves, 0);
}

} // namespace StoryRunnerTest

namespace StoryRunnerTest {

// The facade's downloads as asked: which bundles at which priority.
class RecordingPrerequisites final : public IStoryPrerequisitesFacade {
public:
    Engine::Signal<>& DownloadsStarted() override { return started_; }
    Engine::Signal<>& DownloadsCompleted() override { return completed_; }
    void RegisterAssetBundlesForPrerequisites(const BundleIds& ids) override {
        calls.push_back("register" + Join(ids));
    }
    Fibers::Routine DownloadBundles(BundleIds ids, DownloadPriority priority) override {
        calls.push_back(std::string(priority == DownloadPriority::Interactive ? "interactive" : "default") +
                        Join(ids));
        co_return;
    }
    Fibers::Routine DownloadBundlesAndRequireSuccess(BundleIds ids) override {
        calls.push_back("required" + Join(ids));
        co_return;
    }
    bool AreBundlesDownloaded(const BundleIds&) override { return false; }
    bool IsThereActiveDownloads() const override { return false; }
    void IncreaseDownloadCount() override {}
    void DecreaseDownloadCount() override {}
    // Puts a space before each id, so the result can follow a word directly: "required" and
    // {Chapter0, shared} give "required Chapter0 shared".
    static std::string Join(const BundleIds& ids) {
        std::string text;
        for (const auto& id : ids)
            text += " " + id;
        return text;
    }
    std::vector<std::string> calls;

private:
    Engine::Signal<> started_, completed_;
};

TEST_F(RunnerFixture, EachMomentFetchesItsBundlesAtItsPriority) {
    Make({3, 2, 2}, 3);
    auto& perTask = content->bundles->storyAssetBundleIdsMappings[0].chapterAssetBundleIdsMappings;
    perTask[0].assetBundleIdsPerTask[1].ids = {"b", "Chapter0"};
    perTask[0].assetBundleIdsPerTask[2].ids = {"c"};
    auto recording = std::make_shared<RecordingPrerequisites>();
    StoryAssetDownloads fetches(queries, recording);
    At(0, 1);
    world.Run(fetches.DownloadMandatoryAssetForBoot("Main"));       // the task at boot, (0, 0)
    world.Run(fetches.RegisterCurrentChapterPrerequisites("Main")); // from the current task on
    fetches.DownloadNextTaskAssets("Main", {});
    fetches.DownloadNextChapterAssets("Main"); // every task of chapter 1, duplicates kept
    world.Frames(0.1f);
    // Position (0, 1) boots at (0, 0), whose bundles are required. From task 1 on, the lists {b,
    // Chapter0} and {c} give "b Chapter0 c". Chapter 1 has two tasks with the same pair of
    // bundles, so the pair is listed twice.
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"required Chapter0 shared", "register b Chapter0 c",
                                                          "interactive b Chapter0 c",
                                                          "default Chapter1 shared Chapter1 shared"}));
    recording->calls.clear();
    At(2, 0); // after the last task of the last chapter but one there is no chapter after the next
    fetches.DownloadNextChapterAssets("Main");
    At(3, 0);
    world.Run(fetches.RegisterCurrentChapterPrerequisites("Main"));
    fetches.DownloadNextTaskAssets("Main", {});
    world.Frames(0.1f);
    EXPECT_TRUE(recording->calls.empty()) << "at the end of content nothing is registered or fetched";
}

} // namespace StoryRunnerTest
