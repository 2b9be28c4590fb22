/*
 * Runs the tutorial service over scripted steps, recorded analytics and settings held in memory,
 * and checks which tutorial starts, in what order its events come and what is recorded as
 * completed. A test fills the definitions, calls Build, shows a view through the presenter and
 * asks the service to try; EndStep then moves the running tutorial on. What the fixture holds
 * outside Build, such as the settings and the conditions, outlives a second Build, which lets a
 * test play a new launch over old records. The tests at the end need no service: they cover the
 * merging of records, the registries and the console's blocker.
 */
#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Scene.h"
#include "platform/system/Exceptions.h"
#include "tests/story/view_tutorials/ViewTutorialsTestSupport.h"

#include <gtest/gtest.h>

namespace VT = KorvaneModules::ViewTutorials;

namespace {

using namespace ViewTutorialsTestSupport;

// Each step lasts until the test ends it; what it saw is kept.
class ScriptedSteps final : public VT::ITutorialStepContentController {
public:
    // Waits until as many steps have been ended as have been shown. With two shown and one ended
    // the second step waits; raising the count to two lets it finish. This holds for one step at a
    // time: were two running together, the earlier would also wait for the later one's end.
    Fibers::Routine Run(const VT::ITutorialStep& step) override {
        shown.push_back(step.StepName());
        while (ended < static_cast<int>(shown.size()))
            co_yield nullptr;
    }
    std::vector<std::string> shown;
    // A running total that is not set back between steps or tutorials, as it is compared with the
    // length of the whole list.
    int ended = 0;
};

// Repository and getter in one object, so Build can pass it to the blacklist checker for both. Get
// hands out the same object the tests edit, so an edit is there at once, but a reader that caches
// learns of it only when the signal is raised.
class Configuration final
    : public KorvaneModules::Configuration::IConfigurationRepository,
      public KorvaneModules::Configuration::IConfigGetter<VT::ViewTutorialsConfiguration> {
public:
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    std::shared_ptr<VT::ViewTutorialsConfiguration> Get() override { return config; }
    Engine::Signal<> updated;
    std::shared_ptr<VT::ViewTutorialsConfiguration> config =
        std::make_shared<VT::ViewTutorialsConfiguration>();
};

// The id comes from the attribute base, which is where the registry looks for it. The answer is
// read at each call, so a test can change it after registering.
class Condition final : public VT::ITutorialCondition, public VT::TutorialConditionIdAttribute {
public:
    explicit Condition(std::string id) : TutorialConditionIdAttribute(std::move(id)) {}
    bool CanRun() override { return allow; }
    bool allow = true;
};

// Counts how often it was asked, which tells a blocker that let the tutorial pass from one that
// was never reached.
class Blocker final : public KorvaneModules::Tutorials::ITutorialBlocker {
public:
    bool ShouldBlockTutorials() override {
        ++asked;
        return block;
    }
    bool block = false;
    int asked = 0;
};

// Keeps the view pointers only to compare them. Starts and ends go to separate lists, so their
// order relative to each other is not recorded.
class ViewEvents final : public VT::ITutorialViewEventHandler, public VT::TutorialEventHandlerIdAttribute {
public:
    explicit ViewEvents(std::string id) : TutorialEventHandlerIdAttribute(std::move(id)) {}
    void OnTutorialStarted(VT::IView* view) override { started.push_back(view); }
    void OnTutorialEnded(VT::IView* view) override { ended.push_back(view); }
    std::vector<VT::IView*> started, ended;
};

// Makes one step for each view name, so an empty list gives a definition without steps. The ids
// are all different: "first" gets "first-id", "first-folder" and "first-step1", so a check shows
// which of them the code used.
std::shared_ptr<VT::TutorialDefinition>
Definition(const std::string& name, std::vector<std::string> views,
           VT::TutorialPersistBehaviour persist = VT::TutorialPersistBehaviour::OnFinish) {
    auto d = std::make_shared<VT::TutorialDefinition>();
    d->name = name;
    d->persistId = name + "-id";
    d->stepsFolderGuid = name + "-folder";
    d->persistBehaviour = persist;
    // Completion is recorded through the model with this id, the one Build registers. A test that
    // names another gets no record.
    d->tutorialModelId = "DefaultTutorialModel";
    int i = 0;
    for (auto& view : views) {
        VT::TutorialStep step;
        step.stepName = name + "-step" + std::to_string(++i);
        step.viewName = view;
        d->steps.push_back(step);
    }
    return d;
}

// The service as the composer builds it, over a database the test writes.
class TutorialsFixture : public ::testing::Test {
public:
    // Call it after filling the definitions, since the database is made from the list as it
    // stands. The definition objects are shared, so a test may still change a field of one
    // afterwards.
    void Build() {
        database = std::make_shared<VT::TutorialDatabase>(definitions);
        auto reporter = std::make_shared<VT::TutorialAnalyticsReporter>(analytics);
        auto definitionHandlers = std::make_shared<VT::TutorialDefinitionEventHandlerRegistry>();
        // Analytics is registered before the view events, and handlers hear a start in that order:
        // a view handler finds the start already reported.
        definitionHandlers->AddEventHandler(std::make_shared<VT::TutorialDefinitionAnalytics>(reporter));
        definitionHandlers->AddEventHandler(
            std::make_shared<VT::TutorialViewEvents>(viewEventHandlers, query));
        auto stepHandlers = std::make_shared<VT::TutorialStepEventHandlerRegistry>();
        stepHandlers->AddEventHandler(std::make_shared<VT::TutorialStepAnalytics>(reporter));
        auto events = std::make_shared<VT::TutorialEvents>(definitionHandlers, stepHandlers);
        // A new registry for each Build, because adding the same model id twice throws.
        models = std::make_shared<VT::TutorialModelRegistry>();
        models->AddModel(std::make_shared<VT::DefaultTutorialModel>());
        // Holds the settings themselves rather than the fixture, and fetches the state anew at
        // each call.
        auto stateGetter = [s = settings] { return s->GetSettings<VT::TutorialPersistableState>(); };
        persistence = std::make_shared<VT::TutorialPersistence>(stateGetter, settings, database, models);
        // The conditions are not renewed by Build, and a second condition with the same id throws,
        // so a second Build has to look first.
        if (!conditions->GetConditionById("ViewTutorials/DisableTutorial"))
            conditions->AddCondition(std::make_shared<VT::TutorialDisableCondition>());
        auto blacklist = std::make_shared<VT::TutorialBlacklistedChecker>(configuration, configuration);
        auto checker = std::make_shared<VT::TutorialCanRunChecker>(conditions, persistence, query, blacklist);
        tutorials = std::make_shared<VT::Tutorials>(VT::Tutorials::Collaborators{
            persistence, std::make_shared<VT::TutorialRunnerFactory>(steps, events), checker, models,
            viewEventHandlers, dataProviders, std::make_shared<VT::TutorialRegistry>(persistence, database),
            enabledState});
    }

    // Gives the definition's name, not its persist id, and an empty string when nothing runs.
    std::string Running() const {
        auto running = tutorials->RunningTutorial();
        return running ? running->Id() : "";
    }
    // Ends the current step and lets the tutorial's fiber see it.
    void EndStep() {
        // The count has to rise before the frame, or the fiber would find its step still open.
        // That one frame ends the step and also starts the next one, or ends the tutorial after
        // the last.
        ++steps->ended;
        world.player.Step(StoryTestSupport::Frame);
    }
    // One line for each event, in the order reported: a step event gives the step and its action,
    // as in "tutorialStep three-step1 Started", and the others give the tutorial's name.
    std::vector<std::string> EventLog() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) {
            std::string line = e->EventName();
            if (line == "tutorialStep")
                line += " " + Parameter(e, "TutorialStepName") + " " + Parameter(e, "StepAction");
            else
                line += " " + Parameter(e, "TutorialName");
            out.push_back(line);
        }
        return out;
    }

    // Declared first so that it is destroyed last, after the service and whatever else ran in it.
    StoryTestSupport::StoryWorld world;
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    // Built from the presenter, so it must stay declared after it.
    std::shared_ptr<VT::TutorialViewQuery> query = std::make_shared<VT::TutorialViewQuery>(
        std::make_shared<VT::ViewTutorialsViewStackEventsListener>(presenter));
    std::shared_ptr<ScriptedSteps> steps = std::make_shared<ScriptedSteps>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TutorialSettings> settings = std::make_shared<TutorialSettings>();
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<VT::TutorialConditionRegistry> conditions =
        std::make_shared<VT::TutorialConditionRegistry>();
    std::shared_ptr<VT::TutorialModelRegistry> models = std::make_shared<VT::TutorialModelRegistry>();
    std::shared_ptr<VT::TutorialViewEventHandlerRegistry> viewEventHandlers =
        std::make_shared<VT::TutorialViewEventHandlerRegistry>();
    std::shared_ptr<VT::TutorialDataProviderRegistry> dataProviders =
        std::make_shared<VT::TutorialDataProviderRegistry>();
    std::shared_ptr<KorvaneModules::Tutorials::TutorialsEnabledState> enabledState =
        std::make_shared<KorvaneModules::Tutorials::TutorialsEnabledState>();
    // The order matters: when several could run, the earliest is started.
    VT::Definitions definitions;
    std::shared_ptr<VT::TutorialDatabase> database;
    std::shared_ptr<VT::TutorialPersistence> persistence;
    std::shared_ptr<VT::Tutorials> tutorials;
};

TEST_F(TutorialsFixture, AtMostOneRunsAndTheEarlierInTheDatabaseGoesFirst) {
    definitions = {Definition("first", {"Home"}), Definition("second", {"Home"})};
    Build();
    presenter->Show(MakeView("HomeView"));

    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "first");
    EXPECT_EQ(steps->shown, std::vector<std::string>{"first-step1"})
        << "the first step shows inside the start";
    tutorials->TryToRunAllTutorials();
    // Asking for one definition directly is refused just as the general try is.
    tutorials->TryToRunTutorialDefinition(definitions[1]);
    EXPECT_EQ(Running(), "first") << "every try is refused while one runs";

    // The end of a tutorial does not start the next; that takes another try. By then "first-id" is
    // recorded, so the try passes over it and reaches the second.
    EndStep();
    EXPECT_EQ(Running(), "");
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "second");
    EndStep();
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "") << "both are recorded as completed";
    EXPECT_EQ(*settings->state->CompletedTutorials, (std::vector<std::string>{"first-id", "second-id"}));
}

// The query finds "Home" in "HomeView" but has nothing for "Map", so the earlier definition is
// passed over without holding back the later one.
TEST_F(TutorialsFixture, ADefinitionWhoseFirstViewIsNotOnTopIsSkippedAtThisTry) {
    definitions = {Definition("onMap", {"Map"}), Definition("onHome", {"Home"})};
    Build();
    presenter->Show(MakeView("HomeView"));
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "onHome");
}

TEST_F(TutorialsFixture, ChecksRunInOrderBlacklistConditionBlockers) {
    auto blacklisted = Definition("listed", {"Home"});
    // Differs from the name so that the two blacklists below can show which of them is compared.
    blacklisted->persistId = "shared";
    auto conditional = Definition("conditional", {"Home"});
    conditional->tutorialConditionId = "Test/Condition";
    auto disabled = Definition("disabled", {"Home"});
    disabled->tutorialConditionId = "ViewTutorials/DisableTutorial";
    auto empty = Definition("empty", {});
    definitions = {blacklisted, disabled, empty, conditional};
    Build();
    // Added after Build and still found, as the checker looks conditions up by id when it is
    // asked.
    auto condition = std::make_shared<Condition>("Test/Condition");
    conditions->AddCondition(condition);
    presenter->Show(MakeView("HomeView"));

    // The blacklist names asset names, not persist ids.
    configuration->config->BlacklistedTutorials = std::vector<std::string>{"shared", "conditional"};
    // The list is read again only on this signal. It now holds "shared", which is this
    // definition's persist id, and that does not stop it.
    configuration->updated.Raise();
    EXPECT_TRUE(tutorials->CanRunTutorialDefinition(*blacklisted));
    configuration->config->BlacklistedTutorials = std::vector<std::string>{"listed"};
    EXPECT_TRUE(tutorials->CanRunTutorialDefinition(*blacklisted)) << "the cached list holds until an update";
    configuration->updated.Raise();
    EXPECT_FALSE(tutorials->CanRunTutorialDefinition(*blacklisted));
    tutorials->TryToRunTutorialDefinition(blacklisted);
    EXPECT_EQ(Running(), "") << "a blacklisted tutorial never starts, not even when asked by name";

    // Build registered the condition this id names, and it refuses. The definition without steps
    // is refused as well.
    EXPECT_FALSE(tutorials->CanRunTutorialDefinition(*disabled));
    EXPECT_FALSE(tutorials->CanRunTutorialDefinition(*empty));

    condition->allow = false;
    // No definition is left to start: "listed" is blacklisted, "disabled" and "conditional" are
    // refused by their conditions, and "empty" has no steps.
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "");

    condition->allow = true;
    auto first = std::make_shared<Blocker>();
    auto second = std::make_shared<Blocker>();
    enabledState->RegisterTutorialBlocker(first);
    enabledState->RegisterTutorialBlocker(second);
    // The condition allows the tutorial again, so from here only the blockers can keep it from
    // starting.
    first->block = true;
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "");
    EXPECT_EQ(second->asked, 0) << "a blocker after one that blocks is not asked";

    first->block = false;
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "conditional");
    // The blacklist is consulted when a tutorial is about to start, not while it runs.
    configuration->config->BlacklistedTutorials = std::vector<std::string>{"conditional"};
    configuration->updated.Raise();
    EXPECT_EQ(Running(), "conditional") << "a blacklist update does not stop a running tutorial";
}

// An id that no condition answers to is not treated as a refusal: the exception comes out of the
// try itself, and the message names the id.
TEST_F(TutorialsFixture, AConditionIdWithoutAConditionIsAnError) {
    auto d = Definition("orphan", {"Home"});
    d->tutorialConditionId = "Nowhere/Registered";
    definitions = {d};
    Build();
    presenter->Show(MakeView("HomeView"));
    try {
        tutorials->TryToRunAllTutorials();
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "No TutorialCondition could be found for tutorialConditionId Nowhere/Registered");
    }
}

// Compares two records of the same run: the analytics events, and what a view event handler could
// see at the moment it was called.
TEST_F(TutorialsFixture, EventsAndCompletionComeInTheirOrder) {
    definitions = {Definition("three", {"Home", "Home", "Home"}, VT::TutorialPersistBehaviour::OnFinish)};
    Build();
    auto* home = MakeView("HomeView");
    presenter->Show(home);
    std::vector<std::string> atEnd;
    // The view event handler hears the end after completion was recorded and the mark cleared.
    struct Probe final : VT::ITutorialViewEventHandler, VT::TutorialEventHandlerIdAttribute {
        // Holds the fixture so that it can look at the saved state and the running tutorial from
        // inside the callback, before the service goes on.
        Probe(TutorialsFixture* f, std::vector<std::string>* log)
            : TutorialEventHandlerIdAttribute("probe"), f(f), log(log) {}
        void OnTutorialStarted(VT::IView*) override {
            // The count is 1 when this runs: the tutorial's start has been reported, its first
            // step not yet.
            log->push_back("started, events " + std::to_string(f->analytics->events.size()));
        }
        void OnTutorialEnded(VT::IView*) override {
            // Running gives an empty string by now, so the expected line ends in "running " with
            // nothing after it.
            log->push_back(std::string("ended, saved ") +
                           (f->settings->state->HasCompletedTutorial("three-id") ? "yes" : "no") +
                           ", running " + f->Running());
        }
        TutorialsFixture* f;
        std::vector<std::string>* log;
    };
    // The handler and the id that selects it are both set after Build but before the try, which is
    // when they begin to count.
    viewEventHandlers->AddEventHandler(std::make_shared<Probe>(this, &atEnd));
    definitions[0]->tutorialEventsId = "probe";

    tutorials->TryToRunAllTutorials();
    EXPECT_TRUE(settings->state->CompletedTutorials->empty()) << "OnFinish records only at the end";
    EndStep();
    EndStep();
    EndStep();
    // Three steps give eight events: the start, a Started and an Ended for each step, and the end.
    // No step starts before the one before it has ended.
    EXPECT_EQ(EventLog(),
              (std::vector<std::string>{"tutorialStarted three", "tutorialStep three-step1 Started",
                                        "tutorialStep three-step1 Ended", "tutorialStep three-step2 Started",
                                        "tutorialStep three-step2 Ended", "tutorialStep three-step3 Started",
                                        "tutorialStep three-step3 Ended", "tutorialEnded three"}));
    EXPECT_EQ(atEnd, (std::vector<std::string>{"started, events 1", "ended, saved yes, running "}));
    EXPECT_EQ(Parameter(analytics->events.front(), "FolderId"), "three-folder");
    // Without a condition the parameter is left out of the event altogether, not sent with an
    // empty value.
    EXPECT_EQ(Parameter(analytics->events.front(), "ConditionId"), "<absent>");
    EXPECT_GE(settings->saves, 1);
}

// The run is dropped during the second of its two steps, so the record can only have come from the
// start.
TEST_F(TutorialsFixture, OnStartRecordsAtOnceAndARunCutOffReportsNoEnd) {
    definitions = {Definition("once", {"Home", "Home"}, VT::TutorialPersistBehaviour::OnStart)};
    Build();
    presenter->Show(MakeView("HomeView"));
    tutorials->TryToRunAllTutorials();
    EXPECT_TRUE(settings->state->HasCompletedTutorial("once-id"));
    EndStep();
    tutorials.reset(); // the game ends mid-tutorial
    // Searching backwards from position 0 can match only at the very beginning, so the result is 0
    // exactly when the line starts with "tutorialEnded".
    for (const auto& line : EventLog())
        EXPECT_NE(line.rfind("tutorialEnded", 0), 0u) << line;

    // Makes a new service over the same settings, as a new launch finds the saved record.
    Build();
    tutorials->TryToRunAllTutorials();
    EXPECT_EQ(Running(), "") << "an OnStart tutorial does not come back";
}

TEST_F(TutorialsFixture, TheViewEventHandlerGetsTheViewOfTheStartAndAnEmptyIdCallsNone) {
    auto named = Definition("named", {"Home"});
    named->tutorialEventsId = "Handler";
    auto unnamed = Definition("unnamed", {"Home"});
    definitions = {named, unnamed};
    Build();
    auto handler = std::make_shared<ViewEvents>("Handler");
    auto emptyId = std::make_shared<ViewEvents>("");
    viewEventHandlers->AddEventHandler(handler);
    viewEventHandlers->AddEventHandler(emptyId);
    auto* home = MakeView("HomeView");
    presenter->Show(home);
    tutorials->TryToRunAllTutorials();
    // With the view hidden, a lookup at the end would not find it. The handler still gets it, so
    // the view found at the start is kept for the run.
    presenter->Hide(home);
    EndStep();
    EXPECT_EQ(handler->started, std::vector<VT::IView*>{home});
    EXPECT_EQ(handler->ended, std::vector<VT::IView*>{home})
        << "the view found at the start, though hidden since";

    // The view has to be on top again for the second definition to start. The first is recorded as
    // completed by now, so the next try passes over it.
    presenter->Show(home);
    tutorials->TryToRunAllTutorials();
    EndStep();
    EXPECT_TRUE(emptyId->started.empty());
}

// Two definitions share one persist id, and only the first has a model id that is not registered.
// The second names a registered model but is not consulted.
TEST_F(TutorialsFixture, CompletionRecordsChooseTheirLogicByTheFirstDefinitionOfTheId) {
    auto a = Definition("a", {"Home"});
    a->persistId = "shared";
    a->tutorialModelId = "Unregistered";
    auto b = Definition("b", {"Home"});
    b->persistId = "shared";
    definitions = {a, b};
    Build();
    // The first definition of the id names no model: a record that is never written.
    persistence->AddCompletedTutorial("shared");
    EXPECT_FALSE(persistence->HasCompletedTutorial("shared"));
    // Nothing was recorded, so nothing was saved either.
    EXPECT_EQ(settings->saves, 0);

    // An id no definition carries goes through the default record; writes happen even when
    // nothing changed.
    persistence->AddCompletedTutorial("old-version");
    persistence->AddCompletedTutorial("old-version");
    persistence->RemoveCompletedTutorial("never-recorded");
    // One save for each of the three calls, although the second add and the removal changed
    // nothing. The id itself is kept just once.
    EXPECT_EQ(settings->saves, 3);
    EXPECT_EQ(*settings->state->CompletedTutorials, std::vector<std::string>{"old-version"});
    persistence->AddCompletedTutorial("");
    EXPECT_EQ(*settings->state->CompletedTutorials, std::vector<std::string>{"old-version"});
}

// The local ids keep their places and the new ones follow in the cloud's order. Of "boosters",
// "map", "" and "teams", the second is already there and the empty one is dropped, which leaves
// two to append.
TEST(TutorialPersistableState, MergeAppendsTheCloudsNewIdsAndKeepsTheLocalOnes) {
    VT::TutorialPersistableState local;
    local.CompletedTutorials = std::vector<std::string>{"map", "shop"};
    VT::TutorialPersistableState cloud;
    cloud.CompletedTutorials = std::vector<std::string>{"boosters", "map", "", "teams"};
    local.MergeFromOther(&cloud, nullptr);
    EXPECT_EQ(*local.CompletedTutorials, (std::vector<std::string>{"map", "shop", "boosters", "teams"}));
}

TEST(TutorialRegistries, IdsComeFromTheAttributeAndAreAddedOnce) {
    struct NoId final : VT::ITutorialCondition {
        bool CanRun() override { return true; }
    };
    VT::TutorialConditionRegistry conditions;
    // A condition without the id attribute is turned away when it is added, not later when it is
    // looked up.
    EXPECT_THROW(conditions.AddCondition(std::make_shared<NoId>()), System::InvalidOperationException);
    conditions.AddCondition(std::make_shared<Condition>("X"));
    try {
        // A different object with the same id: it is the id that must be unique, and the message
        // names both the id and the registry.
        conditions.AddCondition(std::make_shared<Condition>("X"));
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "X already added to TutorialConditionRegistry");
    }
    // A missing id gives null here rather than an exception. Build depends on this when it checks
    // for the disabling condition.
    EXPECT_EQ(conditions.GetConditionById("missing"), nullptr);

    VT::TutorialModelRegistry models;
    models.AddModel(std::make_shared<VT::DefaultTutorialModel>());
    EXPECT_THROW(models.AddModel(std::make_shared<VT::DefaultTutorialModel>()),
                 System::InvalidOperationException);
    EXPECT_TRUE(VT::DefaultTutorialModel().IsDefaultAttribute());

    VT::TutorialStepEventHandlerRegistry steps;
    // No event is raised in this test, so the handler can do without a reporter.
    auto handler = std::make_shared<VT::TutorialStepAnalytics>(nullptr);
    steps.AddEventHandler(handler);
    // Unlike the registries above, this one does not throw when the same handler comes again; it
    // keeps it once.
    steps.AddEventHandler(handler);
    EXPECT_EQ(steps.GetRegisteredTutorialEventHandlers().size(), 1u);
}

// An empty optional means that nothing is stored, which is different from a stored empty string.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        value = data;
        ++saves;
    }
    // Needs a stored value: call it only when Exists is true.
    std::string Load() override { return *value; }
    bool Exists() override { return value.has_value(); }
    void Delete() override { value.reset(); }
    std::optional<std::string> value;
    int saves = 0;
};

// The tests raise the boot signal themselves, so they decide when a controller reads its store.
class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> boot, foreground;
};

TEST(ConsoleCommandTutorialBlocker, StoresItsSwitchUnderAtbAtBootAndOnEveryChange) {
    auto store = std::make_shared<MemoryString>();
    auto life = std::make_shared<LifeCycle>();
    auto controller = std::make_shared<VT::ConsoleCommandTutorialBlockerStorageController>(store, life);
    VT::ConsoleCommandTutorialBlocker blocker(controller);
    EXPECT_FALSE(blocker.ShouldBlockTutorials());
    EXPECT_FALSE(store->value.has_value()) << "nothing is held before boot";
    // Nothing was stored, so boot leaves the switch off and writes that out. Each later change is
    // written at once, without another boot.
    life->boot.Raise();
    EXPECT_EQ(store->value, R"({"atb":false})");
    controller->BlockTutorials();
    EXPECT_TRUE(blocker.ShouldBlockTutorials());
    EXPECT_EQ(store->value, R"({"atb":true})");

    // The next run reads the stored switch.
    auto again = std::make_shared<VT::ConsoleCommandTutorialBlockerStorageController>(store, life);
    // The store still holds true from the first controller. The new one takes that over at boot
    // instead of writing its own default over it.
    life->boot.Raise();
    EXPECT_TRUE(again->AreTutorialsBlocked());
    again->UnblockTutorials();
    EXPECT_EQ(store->value, R"({"atb":false})");
}

} // namespace
