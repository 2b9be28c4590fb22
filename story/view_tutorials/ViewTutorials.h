/*
 * Declares the parts that pick a view tutorial, run it step by step, remember its completion and
 * report it to analytics. A trigger's callback asks ITutorials to try the tutorials; Tutorials
 * holds the registry of candidates, the can-run checker and the runner factory, along with the
 * fiber, runner and definition in progress. A runner works with a step content controller and an
 * events object, whose handler registries can carry the analytics adapters defined here. The
 * composers depend on one another in order: the canvas one exposes the view query and content
 * loader factory that the main one takes, and the main one exposes the ITutorials that the trigger
 * one takes.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "story/tutorial_blockers/TutorialBlockers.h"
#include "story/view_tutorials/TutorialRegistries.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
// The class types declared ahead here are mostly held through shared_ptr, which can be copied and
// destroyed while its type is incomplete. That keeps their headers out of this one; a source file
// that calls into them must include the real definitions.
class IAnalytics;
}
namespace KorvaneModules::Configuration {
class IConfigurationRepository;
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace Korvane {
class IUserSettings;
}
namespace Fibers {
class Fiber;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::Tutorials {

class IViewTutorial {
public:
    virtual ~IViewTutorial() = default;
    virtual std::string Id() const = 0;
};

class ITutorials {
public:
    virtual ~ITutorials() = default;
    // The tutorial that runs now, or none.
    virtual std::shared_ptr<IViewTutorial> RunningTutorial() const = 0;
    // Returns nothing, so a caller that wants to know whether a tutorial is now running has to ask
    // RunningTutorial afterwards.
    virtual void TryToRunAllTutorials() = 0;
};

// Something that decides when the tutorials get a chance to start.
class IViewTutorialTrigger {
public:
    virtual ~IViewTutorialTrigger() = default;
    // The trigger receives a plain callback and no ITutorials, so it decides only the moment and
    // has no say in which tutorial runs. It has to keep the function if it means to fire after
    // this call returns.
    virtual void Initialize(std::function<void()> onTriggeredAction) = 0;
    virtual void Dispose() = 0;
};

class IViewTutorialTriggerRegistry {
public:
    virtual ~IViewTutorialTriggerRegistry() = default;
    virtual void Register(std::shared_ptr<IViewTutorialTrigger> trigger) = 0;
    // Does nothing by default, so a registry without removal still satisfies the interface. A
    // caller holding just the interface therefore can't assume that the trigger was dropped.
    virtual void Unregister(const std::shared_ptr<IViewTutorialTrigger>& /*trigger*/) {}
};

// Initialises every trigger with a callback that asks the tutorials to run what can run now.
class ViewTutorialTriggerRegistry final : public IViewTutorialTriggerRegistry {
public:
    explicit ViewTutorialTriggerRegistry(std::shared_ptr<ITutorials> tutorials);
    void Register(std::shared_ptr<IViewTutorialTrigger> trigger) override;
    void Unregister(const std::shared_ptr<IViewTutorialTrigger>& trigger) override;

private:
    // Holds a share of each stored trigger, so a trigger lives at least as long as its entry here,
    // even if the code that registered it lets go.
    std::vector<std::shared_ptr<IViewTutorialTrigger>> triggers_;
    // The one callback kept for the triggers. The class has no separate field for the tutorials
    // object given to the constructor, so any lasting link to it has to live inside this function.
    std::function<void()> onTriggered_;
};

} // namespace KorvaneModules::Tutorials

namespace KorvaneModules::ViewTutorials {

class ITutorialViewQuery;
class ITutorialStepContentLoaderFactory;

// The numbers are written out, so inserting or reordering names doesn't shift the existing values.
// A TutorialDefinition that never sets its behaviour has OnFinish, not the zero value Never.
enum class TutorialPersistBehaviour { Never = 0, OnStart = 1, OnFinish = 2 };
enum class TutorialStepAction { StepStarted = 0, StepEnded = 1 };
std::string TutorialStepActionText(TutorialStepAction action);

// The read-only view of a step that controllers, events and analytics receive. It leaves out the
// two guids, so code that needs those must work with TutorialStep itself.
class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual const std::string& ViewName() const = 0;
    virtual const std::string& TutorialStepContentName() const = 0;
    virtual const std::string& StepName() const = 0;
    virtual bool HasDarkOverlay() const = 0;
};

// The getters return references to the step's own strings. Such a reference is good only while the
// step exists and the string isn't changed, for instance by SetStepName.
struct TutorialStep final : ITutorialStep {
    std::string stepName;
    std::string viewGuid;
    std::string viewName;
    std::string tutorialStepContentName;
    std::string tutorialStepContentGuid;
    // A step built without setting this asks for the dark overlay; leaving it out has to be an
    // explicit false.
    bool hasDarkOverlay = true;

    const std::string& ViewName() const override { return viewName; }
    const std::string& TutorialStepContentName() const override { return tutorialStepContentName; }
    const std::string& StepName() const override { return stepName; }
    bool HasDarkOverlay() const override { return hasDarkOverlay; }
    void SetStepName(std::string name) { stepName = std::move(name); }
};

// One tutorial; `name` is its asset name, which the blacklist and analytics use.
class TutorialDefinition final : public Tutorials::IViewTutorial {
public:
    std::string name;
    std::string stepsFolderGuid;
    // Steps are stored by value, while the runner's collaborators take them by reference. Adding
    // or removing entries during a run could move the steps and leave those references dangling.
    std::vector<TutorialStep> steps;
    // Separate from name: completion calls take this id, whereas Id() returns the name. Both are
    // plain strings, so the compiler won't notice if one is passed for the other.
    std::string persistId;
    TutorialPersistBehaviour persistBehaviour = TutorialPersistBehaviour::OnFinish;
    std::string tutorialConditionId;
    std::string tutorialEventsId;
    std::string tutorialModelId;

    // Returns a copy of the asset name, so the result stays valid after the definition is gone.
    std::string Id() const override { return name; }
};

// The shipped tutorials, in priority order.
struct TutorialsDatabase {
    static constexpr const char* ResourceName = "TutorialsDatabase";
    // The vector's order is the priority, so moving an entry changes which tutorial is considered
    // first.
    std::vector<TutorialDefinition> tutorialDefinitions;
};

// The three records nest: the database holds definitions and a definition holds steps. A
// description is therefore needed at every level, plus the enum one below for the persist
// behaviour.
void DescribeJson(JSON::RecordBuilder<TutorialStep>& r);
void DescribeJson(JSON::RecordBuilder<TutorialDefinition>& r);
void DescribeJson(JSON::RecordBuilder<TutorialsDatabase>& r);
void DescribeJsonEnum(JSON::EnumBuilder<TutorialPersistBehaviour>& e);

using Definitions = std::vector<std::shared_ptr<TutorialDefinition>>;

// Hands out the list by reference, so a caller must not keep that reference longer than the
// database. The entries are shared pointers, so a single definition can be copied out and kept
// alive on its own, as Tutorials does with the running one.
class ITutorialDatabase {
public:
    virtual ~ITutorialDatabase() = default;
    virtual const Definitions& RegisteredTutorials() const = 0;
};

// Reads "TutorialsDatabase" once; a missing or unreadable resource is no tutorials (logged).
class TutorialDatabase final : public ITutorialDatabase {
public:
    TutorialDatabase();
    // Takes a ready list and never touches the resource, which lets the definitions be supplied
    // directly by the caller.
    explicit TutorialDatabase(Definitions definitions) : definitions_(std::move(definitions)) {}
    const Definitions& RegisteredTutorials() const override { return definitions_; }

private:
    Definitions definitions_;
};

// --- Completion records ---

class ITutorialPersistLogic {
public:
    virtual ~ITutorialPersistLogic() = default;
    // Takes no id, because a logic object is made for one tutorial. ITutorialPersistence is the
    // counterpart that serves many tutorials and takes the id with each call.
    virtual bool HasCompletedTutorial() = 0;
    virtual void AddCompletedTutorial() = 0;
    virtual void RemoveCompletedTutorial() = 0;
};

using PersistableStateGetter = std::function<std::shared_ptr<TutorialPersistableState>()>;

// Bound at construction to one persist id. It stores a function that yields the state, not the
// state itself, and the constructor doesn't call it, so the object can be made before the state is
// available.
class DefaultTutorialPersistLogic final : public ITutorialPersistLogic {
public:
    DefaultTutorialPersistLogic(PersistableStateGetter state, std::string persistId)
        : state_(std::move(state)), persistId_(std::move(persistId)) {}
    bool HasCompletedTutorial() override;
    void AddCompletedTutorial() override;
    void RemoveCompletedTutorial() override;

private:
    PersistableStateGetter state_;
    std::string persistId_;
};

// Stands in where completion must not be remembered. After AddCompletedTutorial,
// HasCompletedTutorial still answers false, so a tutorial using it is never held back for having
// been completed.
class NullPersistLogic final : public ITutorialPersistLogic {
public:
    bool HasCompletedTutorial() override { return false; }
    void AddCompletedTutorial() override {}
    void RemoveCompletedTutorial() override {}
};

// The plain model: it records completion under the definition's persist id and adds no handlers or
// data providers. Its id string is the key by which it is identified, so renaming it would break
// whatever refers to that text.
class DefaultTutorialModel final : public ITutorialModel, public TutorialModelIdAttribute {
public:
    DefaultTutorialModel() : TutorialModelIdAttribute("DefaultTutorialModel") {}
    std::shared_ptr<ITutorialPersistLogic>
    CreatePersistLogic(PersistableStateGetter persistableState,
                       const std::string& tutorialDefinitionPersistId) override {
        // The getter is moved on because it arrived by value, while the id is copied into the new
        // object. The result doesn't depend on the definition staying alive.
        return std::make_shared<DefaultTutorialPersistLogic>(std::move(persistableState),
                                                             tutorialDefinitionPersistId);
    }
    // Deliberately empty: the two registries are offered so that a model can add its own view
    // handlers and data providers before the start, and this one has none to add.
    void OnTutorialWillStart(TutorialViewEventHandlerRegistry&, TutorialDataProviderRegistry&) override {}
};

class ITutorialPersistence {
public:
    virtual ~ITutorialPersistence() = default;
    // Expects the definition's persistId, not its asset name. The blacklist check takes the name
    // instead, so the two calls need different strings for the same tutorial.
    virtual bool HasCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
    virtual void AddCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
    virtual void RemoveCompletedTutorial(const std::string& tutorialDefinitionPersistId) = 0;
};

class TutorialPersistence final : public ITutorialPersistence {
public:
    TutorialPersistence(PersistableStateGetter state, std::shared_ptr<Korvane::IUserSettings> userSettings,
                        std::shared_ptr<ITutorialDatabase> database,
                        std::shared_ptr<TutorialModelRegistry> models)
        : state_(std::move(state)), userSettings_(std::move(userSettings)), database_(std::move(database)),
          models_(std::move(models)) {}
    bool HasCompletedTutorial(const std::string& persistId) override;
    void AddCompletedTutorial(const std::string& persistId) override;
    void RemoveCompletedTutorial(const std::string& persistId) override;
    // Exists on the concrete class only, so code holding an ITutorialPersistence can't get at the
    // logic object and has to go through the three completion calls.
    std::shared_ptr<ITutorialPersistLogic> GetTutorialPersistLogic(const std::string& persistId) const;

private:
    void Save();

    PersistableStateGetter state_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ITutorialDatabase> database_;
    std::shared_ptr<TutorialModelRegistry> models_;
};

// --- Analytics ---

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportTutorialStarted(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void ReportTutorialEnded(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void ReportTutorialStepAction(const ITutorialStep& tutorialStep, TutorialStepAction action) = 0;
};

// Turns the typed reports into calls on the analytics service. The event adapters below know only
// IAnalyticsReporter, so another reporter can replace this one without changing them.
class TutorialAnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit TutorialAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportTutorialStarted(const TutorialDefinition& tutorialDefinition) override;
    void ReportTutorialEnded(const TutorialDefinition& tutorialDefinition) override;
    void ReportTutorialStepAction(const ITutorialStep& tutorialStep, TutorialStepAction action) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// Adapts definition events to the reporter. It forwards straight through with no null check, so it
// must be built with a real reporter.
class TutorialDefinitionAnalytics final : public ITutorialEventHandler<TutorialDefinition> {
public:
    explicit TutorialDefinitionAnalytics(std::shared_ptr<IAnalyticsReporter> reporter)
        : reporter_(std::move(reporter)) {}
    void OnStarted(const TutorialDefinition& d) override { reporter_->ReportTutorialStarted(d); }
    void OnEnded(const TutorialDefinition& d) override { reporter_->ReportTutorialEnded(d); }

private:
    std::shared_ptr<IAnalyticsReporter> reporter_;
};

// Folds the two step events into one reporter call that differs only in the action: a start passes
// StepStarted and an end passes StepEnded.
class TutorialStepAnalytics final : public ITutorialEventHandler<ITutorialStep> {
public:
    explicit TutorialStepAnalytics(std::shared_ptr<IAnalyticsReporter> reporter)
        : reporter_(std::move(reporter)) {}
    void OnStarted(const ITutorialStep& s) override {
        reporter_->ReportTutorialStepAction(s, TutorialStepAction::StepStarted);
    }
    void OnEnded(const ITutorialStep& s) override {
        reporter_->ReportTutorialStepAction(s, TutorialStepAction::StepEnded);
    }

private:
    std::shared_ptr<IAnalyticsReporter> reporter_;
};

// --- Choosing and running ---

class ITutorialBlacklistedChecker {
public:
    virtual ~ITutorialBlacklistedChecker() = default;
    virtual bool IsTutorialBlacklisted(const std::string& tutorialName) = 0;
};

// Keeps a copy of the blacklist, read again at every configuration update.
class TutorialBlacklistedChecker final : public ITutorialBlacklistedChecker {
public:
    TutorialBlacklistedChecker(
        std::shared_ptr<Configuration::IConfigGetter<ViewTutorialsConfiguration>> getter,
        std::shared_ptr<Configuration::IConfigurationRepository> repository);
    bool IsTutorialBlacklisted(const std::string& tutorialName) override;

private:
    void Read();

    std::shared_ptr<Configuration::IConfigGetter<ViewTutorialsConfiguration>> getter_;
    std::shared_ptr<Configuration::IConfigurationRepository> repository_;
    // A copy, so a check works on plain strings held here and needn't go back to the configuration
    // getter. It is as current as the last read.
    std::vector<std::string> blacklist_;
    // Declared last and so destroyed first, while the list, the getter and the repository still
    // exist. Keep it below them, since handling an update depends on those members.
    Engine::Subscription updated_;
};

// Works from completion records and the database alone. It knows nothing of the blacklist, views
// or start conditions, so a tutorial it passes to the visitor may still be refused by
// ITutorialCanRunChecker.
class TutorialRegistry {
public:
    TutorialRegistry(std::shared_ptr<ITutorialPersistence> persistence,
                     std::shared_ptr<ITutorialDatabase> database)
        : persistence_(std::move(persistence)), database_(std::move(database)) {}
    // Walks the tutorials that may start, in database order, testing each only when reached; the
    // visitor answers false to stop.
    void GetTutorialsThatCanStart(
        const std::function<bool(const std::shared_ptr<TutorialDefinition>&)>& visit) const;

private:
    std::shared_ptr<ITutorialPersistence> persistence_;
    std::shared_ptr<ITutorialDatabase> database_;
};

class ITutorialCanRunChecker {
public:
    virtual ~ITutorialCanRunChecker() = default;
    virtual bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) = 0;
};

// Blacklist, completion, steps, the first step's view, then the start condition.
class TutorialCanRunChecker final : public ITutorialCanRunChecker {
public:
    TutorialCanRunChecker(std::shared_ptr<TutorialConditionRegistry> conditions,
                          std::shared_ptr<ITutorialPersistence> persistence,
                          std::shared_ptr<ITutorialViewQuery> viewQuery,
                          std::shared_ptr<ITutorialBlacklistedChecker> blacklist)
        : conditions_(std::move(conditions)), persistence_(std::move(persistence)),
          viewQuery_(std::move(viewQuery)), blacklist_(std::move(blacklist)) {}
    bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) override;

private:
    std::shared_ptr<TutorialConditionRegistry> conditions_;
    std::shared_ptr<ITutorialPersistence> persistence_;
    std::shared_ptr<ITutorialViewQuery> viewQuery_;
    std::shared_ptr<ITutorialBlacklistedChecker> blacklist_;
};

class ITutorialEvents {
public:
    virtual ~ITutorialEvents() = default;
    virtual void TutorialStarted(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void TutorialEnded(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void StepStarted(const ITutorialStep& tutorialStep) = 0;
    virtual void StepEnded(const ITutorialStep& tutorialStep) = 0;
};

// Holds separate registries for definition and step events, so a handler for tutorials doesn't
// hear about steps unless a second handler is registered for those.
class TutorialEvents final : public ITutorialEvents {
public:
    TutorialEvents(std::shared_ptr<TutorialDefinitionEventHandlerRegistry> definitions,
                   std::shared_ptr<TutorialStepEventHandlerRegistry> steps)
        : definitions_(std::move(definitions)), steps_(std::move(steps)) {}
    void TutorialStarted(const TutorialDefinition& d) override;
    void TutorialEnded(const TutorialDefinition& d) override;
    void StepStarted(const ITutorialStep& s) override;
    void StepEnded(const ITutorialStep& s) override;

private:
    std::shared_ptr<TutorialDefinitionEventHandlerRegistry> definitions_;
    std::shared_ptr<TutorialStepEventHandlerRegistry> steps_;
};

// Shows one step over its view and ends when the step is over.
class ITutorialStepContentController {
public:
    virtual ~ITutorialStepContentController() = default;
    // The step is passed by reference while the returned routine may go on long after the call, so
    // the caller must keep the step alive and in place until the routine has ended.
    virtual Fibers::Routine Run(const ITutorialStep& tutorialStep) = 0;
};

class ITutorialRunner {
public:
    virtual ~ITutorialRunner() = default;
    // Returns the runner's own signal by reference, so it is valid only as long as the runner and
    // a listener must not outlast it.
    virtual Engine::Signal<const TutorialDefinition&>& OnTutorialCompleted() = 0;
    // Taking the shared pointer by value lets the routine hold its own share of the definition,
    // and with it the steps, for as long as it runs.
    virtual Fibers::Routine Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) = 0;
};

class TutorialRunner final : public ITutorialRunner {
public:
    TutorialRunner(std::shared_ptr<ITutorialStepContentController> controller,
                   std::shared_ptr<ITutorialEvents> events)
        : controller_(std::move(controller)), events_(std::move(events)) {}
    Engine::Signal<const TutorialDefinition&>& OnTutorialCompleted() override { return completed_; }
    Fibers::Routine Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) override;

private:
    std::shared_ptr<ITutorialStepContentController> controller_;
    std::shared_ptr<ITutorialEvents> events_;
    // Belongs to this one runner. A subscription made on it hears nothing from runners created
    // later, so a listener has to subscribe again for each new runner.
    Engine::Signal<const TutorialDefinition&> completed_;
};

class ITutorialRunnerFactory {
public:
    virtual ~ITutorialRunnerFactory() = default;
    virtual std::shared_ptr<ITutorialRunner> CreateTutorialRunner() = 0;
};

class TutorialRunnerFactory final : public ITutorialRunnerFactory {
public:
    TutorialRunnerFactory(std::shared_ptr<ITutorialStepContentController> controller,
                          std::shared_ptr<ITutorialEvents> events)
        : controller_(std::move(controller)), events_(std::move(events)) {}
    // Makes a new runner on every call, with its own completion signal, while all of them share
    // the same controller and events object.
    std::shared_ptr<ITutorialRunner> CreateTutorialRunner() override {
        return std::make_shared<TutorialRunner>(controller_, events_);
    }

private:
    std::shared_ptr<ITutorialStepContentController> controller_;
    std::shared_ptr<ITutorialEvents> events_;
};

// Runs at most one view tutorial at a time, on its own fiber.
class Tutorials final : public KorvaneModules::Tutorials::ITutorials {
public:
    // Groups the dependencies so that they are set by name and not by position in a long argument
    // list. A field left out still compiles and is a null pointer, so fill in all eight.
    struct Collaborators {
        std::shared_ptr<ITutorialPersistence> persistence;
        std::shared_ptr<ITutorialRunnerFactory> runnerFactory;
        std::shared_ptr<ITutorialCanRunChecker> canRunChecker;
        std::shared_ptr<TutorialModelRegistry> models;
        std::shared_ptr<TutorialViewEventHandlerRegistry> viewEventHandlers;
        std::shared_ptr<TutorialDataProviderRegistry> dataProviders;
        std::shared_ptr<TutorialRegistry> registry;
        std::shared_ptr<KorvaneModules::Tutorials::ITutorialsEnabledStateReader> enabledState;
    };
    explicit Tutorials(Collaborators collaborators);
    // Must be defined in a source file that sees the whole Fiber class. The fiber sits in a
    // unique_ptr and is only declared ahead here, so a destructor defaulted in this header
    // couldn't delete it.
    ~Tutorials() override;

    // Null when nothing runs. The caller gets a share, so the definition stays valid for it even
    // if the tutorial ends meanwhile.
    std::shared_ptr<KorvaneModules::Tutorials::IViewTutorial> RunningTutorial() const override {
        return running_;
    }
    // The same pointer as RunningTutorial but with its concrete type, for callers that need steps
    // or ids without a cast.
    std::shared_ptr<TutorialDefinition> RunningTutorialDefinition() const { return running_; }
    void TryToRunAllTutorials() override;
    void TryToRunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition);
    bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition);

private:
    void RunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition);
    void Finalize(const TutorialDefinition& tutorialDefinition);

    Collaborators c_;
    std::unique_ptr<Fibers::Fiber> fiber_;
    // Both getters above read this field, so it decides what the outside sees as running. It must
    // be null whenever no tutorial is in progress.
    std::shared_ptr<TutorialDefinition> running_;
    std::shared_ptr<ITutorialRunner> runner_;
    // Sits below runner_, which owns the signal it listens to, so on destruction the subscription
    // goes before the runner does.
    Engine::Subscription completed_;
};

// --- Composition ---

class ViewTutorialsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ViewTutorialsSystemComposer(
        std::shared_ptr<ITutorialStepContentLoaderFactory> tutorialStepContentLoaderFactory,
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<ITutorialViewQuery> tutorialViewQuery,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<Analytics::IAnalytics> analytics);

    // The public fields are the composer's results, for other composers and callers to pick up.
    // Most are typed as interfaces, so members found only on the concrete classes, such as
    // RunningTutorialDefinition, aren't available through them.
    std::shared_ptr<TutorialDefinitionEventHandlerRegistry> tutorialDefinitionEventHandlerRegistry;
    std::shared_ptr<TutorialStepEventHandlerRegistry> tutorialStepEventHandlerRegistry;
    std::shared_ptr<TutorialConditionRegistry> tutorialConditionRegistry;
    std::shared_ptr<KorvaneModules::Tutorials::ITutorialBlockerRegistry> tutorialBlockerRegistry;
    std::shared_ptr<TutorialModelRegistry> tutorialModelRegistry;
    std::shared_ptr<ITutorialPersistence> tutorialPersistence;
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials;
    std::shared_ptr<ITutorialDatabase> tutorialDatabase;
    std::shared_ptr<KorvaneModules::Tutorials::ITutorialsEnabledStateReader> tutorialsEnabledStateReader;
    std::shared_ptr<TutorialViewEventHandlerRegistry> tutorialViewEventHandlerRegistry;
    std::shared_ptr<TutorialDataProviderRegistry> tutorialDataProviderRegistry;
};

// Supplies the canvas versions of the two view-dependent inputs of ViewTutorialsSystemComposer.
// The main composer sees only their interfaces, so another view system could provide its own pair.
class ViewTutorialsForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit ViewTutorialsForCanvasSystemComposer(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);
    std::shared_ptr<ITutorialViewQuery> tutorialViewQuery;
    std::shared_ptr<ITutorialStepContentLoaderFactory> tutorialStepContentLoaderFactory;
};

class ViewTutorialTriggerRegistrySystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Builds the registry at once from the tutorials object, so the main composer has to be done
    // first.
    explicit ViewTutorialTriggerRegistrySystemComposer(
        std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials)
        : tutorialTriggerRegistry(std::make_shared<KorvaneModules::Tutorials::ViewTutorialTriggerRegistry>(
              std::move(tutorials))) {}
    std::shared_ptr<KorvaneModules::Tutorials::IViewTutorialTriggerRegistry> tutorialTriggerRegistry;
};

} // namespace KorvaneModules::ViewTutorials

namespace KorvaneModules::Tutorials {
// Declared in the Tutorials namespace although most of the types above live in ViewTutorials, so
// callers must qualify it accordingly.
void RegisterViewTutorialsTypes(ReflectionUtilities::TypeRegistry& registry);
}
