/*
 * Chooses which tutorial may start, runs its steps one after another and records its completion. A
 * trigger's callback asks Tutorials to search the database: the registry filters the definitions,
 * the checker tests blacklist, view and condition, and the first to pass is run on a fiber that is
 * reused from run to run. running_ is the state that holds off a second run until Finalize clears
 * it. The runner tells the event handlers about starts and ends, and analytics is attached as one
 * of those handlers. The composers build these objects in dependency order, and the last function
 * describes them to the type registry.
 */
#include "story/view_tutorials/ViewTutorials.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonSerializer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "story/view_tutorials/TutorialViews.h"

#include <algorithm>

namespace KorvaneModules::Tutorials {

ViewTutorialTriggerRegistry::ViewTutorialTriggerRegistry(std::shared_ptr<ITutorials> tutorials) {
    // Made once: every trigger gets the same callback.
    std::weak_ptr<ITutorials> weak = tutorials;
    // The callback holds a weak pointer, so triggers that keep it do not keep the tutorials alive;
    // once they are gone, calling it does nothing.
    onTriggered_ = [weak] {
        if (auto locked = weak.lock()) locked->TryToRunAllTutorials();
    };
}

// The trigger is stored before it is initialized, so it is already in the list if it fires during
// Initialize. There is no check for duplicates: registering twice stores it twice and initializes
// it twice.
void ViewTutorialTriggerRegistry::Register(std::shared_ptr<IViewTutorialTrigger> trigger) {
    if (!trigger) return;
    triggers_.push_back(trigger);
    trigger->Initialize(onTriggered_);
}

// Disposes the trigger even if it was not registered here, then removes one matching entry. The
// parameter is a reference, so a caller must not pass one that the erase would invalidate before
// it is done with it.
void ViewTutorialTriggerRegistry::Unregister(const std::shared_ptr<IViewTutorialTrigger>& trigger) {
    if (!trigger) return;
    trigger->Dispose();
    auto at = std::find(triggers_.begin(), triggers_.end(), trigger);
    if (at != triggers_.end()) triggers_.erase(at);
}

} // namespace KorvaneModules::Tutorials

namespace KorvaneModules::ViewTutorials {

// The text becomes the StepAction value of the analytics event, so changing it changes the
// reported data. "Unknown" is reached by a value that neither case covers.
std::string TutorialStepActionText(TutorialStepAction action) {
    switch (action) {
    case TutorialStepAction::StepStarted:
        return "Started";
    case TutorialStepAction::StepEnded:
        return "Ended";
    }
    return "Unknown";
}

// The quoted names are the keys used in the stored JSON and the pointers are the members they
// fill. A member can be renamed freely, but its key has to stay in step with the data.
void DescribeJson(JSON::RecordBuilder<TutorialStep>& r) {
    r.Name("KorvaneModules.ViewTutorials.TutorialStep")
        .Field("stepName", &TutorialStep::stepName)
        .Field("viewGuid", &TutorialStep::viewGuid)
        .Field("viewName", &TutorialStep::viewName)
        .Field("tutorialStepContentName", &TutorialStep::tutorialStepContentName)
        .Field("tutorialStepContentGuid", &TutorialStep::tutorialStepContentGuid)
        .Field("hasDarkOverlay", &TutorialStep::hasDarkOverlay);
}

// Ties the enum to member names, so reordering the enumerators does not change the names in the
// data.
void DescribeJsonEnum(JSON::EnumBuilder<TutorialPersistBehaviour>& e) {
    e.Name("KorvaneModules.ViewTutorials.TutorialPersistBehaviour")
        .Member("Never", TutorialPersistBehaviour::Never)
        .Member("OnStart", TutorialPersistBehaviour::OnStart)
        .Member("OnFinish", TutorialPersistBehaviour::OnFinish);
}

void DescribeJson(JSON::RecordBuilder<TutorialDefinition>& r) {
    r.Name("KorvaneModules.ViewTutorials.TutorialDefinition")
        .Field("name", &TutorialDefinition::name)
        .Field("stepsFolderGuid", &TutorialDefinition::stepsFolderGuid)
        .Field("steps", &TutorialDefinition::steps)
        .Field("persistId", &TutorialDefinition::persistId)
        .Field("persistBehaviour", &TutorialDefinition::persistBehaviour)
        .Field("tutorialConditionId", &TutorialDefinition::tutorialConditionId)
        .Field("tutorialEventsId", &TutorialDefinition::tutorialEventsId)
        .Field("tutorialModelId", &TutorialDefinition::tutorialModelId);
}

// The root record of the tutorials asset: its definitions use the description above, and their
// steps use the one for TutorialStep.
void DescribeJson(JSON::RecordBuilder<TutorialsDatabase>& r) {
    r.Name("KorvaneModules.ViewTutorials.TutorialsDatabase")
        .Field("tutorialDefinitions", &TutorialsDatabase::tutorialDefinitions);
}

// Loads the definitions once, in the order of the asset, which later decides which tutorial is
// tried first. A missing asset leaves the list empty. The text is decoded as a whole before the
// first definition is added, so a decoding exception is logged and leaves the list empty too.
TutorialDatabase::TutorialDatabase() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(TutorialsDatabase::ResourceName);
    if (!asset) return;
    try {
        if (auto database = JsonSerializer::Decode<TutorialsDatabase>(asset->text())) {
            for (auto& definition : database->tutorialDefinitions)
                definitions_.push_back(std::make_shared<TutorialDefinition>(std::move(definition)));
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("TutorialsDatabase could not be read: ") + e.what());
    }
}

// --- Completion records ---

bool DefaultTutorialPersistLogic::HasCompletedTutorial() {
    // The state is fetched again on each call instead of being kept. Both an empty getter and a
    // null state read as not completed, and adding or removing then does nothing.
    auto state = state_ ? state_() : nullptr;
    return state && state->HasCompletedTutorial(persistId_);
}

void DefaultTutorialPersistLogic::AddCompletedTutorial() {
    if (auto state = state_ ? state_() : nullptr) state->AddCompletedTutorial(persistId_);
}

void DefaultTutorialPersistLogic::RemoveCompletedTutorial() {
    if (auto state = state_ ? state_() : nullptr) state->RemoveCompletedTutorial(persistId_);
}

// The first definition with this persistId picks the logic through its model. An id that belongs
// to no definition falls back to the default model, whereas a definition whose model is not found
// gets a NullPersistLogic.
std::shared_ptr<ITutorialPersistLogic>
TutorialPersistence::GetTutorialPersistLogic(const std::string& persistId) const {
    if (database_) {
        for (const auto& definition : database_->RegisteredTutorials()) {
            if (definition->persistId != persistId) continue;
            auto model = models_ ? models_->GetModelById(definition->tutorialModelId) : nullptr;
            if (!model) return std::make_shared<NullPersistLogic>();
            return model->CreatePersistLogic(state_, persistId);
        }
    }
    return DefaultTutorialModel().CreatePersistLogic(state_, persistId);
}

bool TutorialPersistence::HasCompletedTutorial(const std::string& persistId) {
    return GetTutorialPersistLogic(persistId)->HasCompletedTutorial();
}

// Writes the settings only if the record reads back as completed, so a logic that did not take the
// change causes no save. An id that was completed before is saved again. Removal mirrors this by
// saving when the record reads back as not completed.
void TutorialPersistence::AddCompletedTutorial(const std::string& persistId) {
    auto logic = GetTutorialPersistLogic(persistId);
    logic->AddCompletedTutorial();
    if (logic->HasCompletedTutorial()) Save();
}

void TutorialPersistence::RemoveCompletedTutorial(const std::string& persistId) {
    auto logic = GetTutorialPersistLogic(persistId);
    logic->RemoveCompletedTutorial();
    if (!logic->HasCompletedTutorial()) Save();
}

void TutorialPersistence::Save() {
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// --- Analytics ---

namespace {
// Owns its name and parameters, so the event does not depend on the definition or step it was made
// from.
class TutorialEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    TutorialEvent(std::string name, std::vector<KorvaneAnalytics::EventParameter> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}
    std::string EventName() const override { return name_; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return parameters_; }

private:
    std::string name_;
    std::vector<KorvaneAnalytics::EventParameter> parameters_;
};

std::vector<KorvaneAnalytics::EventParameter> DefinitionParameters(const TutorialDefinition& d) {
    std::vector<KorvaneAnalytics::EventParameter> parameters{
        {"TutorialName", JSON::Value(d.name), true}, {"FolderId", JSON::Value(d.stepsFolderGuid), true}};
    // ConditionId is left out when the definition has no condition, so such an event carries two
    // parameters instead of three.
    if (!d.tutorialConditionId.empty())
        parameters.push_back({"ConditionId", JSON::Value(d.tutorialConditionId), false});
    return parameters;
}
} // namespace

void TutorialAnalyticsReporter::ReportTutorialStarted(const TutorialDefinition& d) {
    if (analytics_)
        analytics_->LogEvent(std::make_shared<TutorialEvent>("tutorialStarted", DefinitionParameters(d)));
}

void TutorialAnalyticsReporter::ReportTutorialEnded(const TutorialDefinition& d) {
    if (analytics_)
        analytics_->LogEvent(std::make_shared<TutorialEvent>("tutorialEnded", DefinitionParameters(d)));
}

// Start and end of a step share the event name "tutorialStep" and differ in StepAction: a step
// that runs through gives one event with "Started" and one with "Ended". Without analytics nothing
// is built.
void TutorialAnalyticsReporter::ReportTutorialStepAction(const ITutorialStep& s, TutorialStepAction action) {
    if (!analytics_) return;
    analytics_->LogEvent(std::make_shared<TutorialEvent>(
        "tutorialStep", std::vector<KorvaneAnalytics::EventParameter>{
                            {"TutorialStepName", JSON::Value(s.StepName()), true},
                            {"ViewName", JSON::Value(s.ViewName()), true},
                            {"StepAction", JSON::Value(TutorialStepActionText(action)), true}}));
}

// --- Choosing ---

TutorialBlacklistedChecker::TutorialBlacklistedChecker(
    std::shared_ptr<Configuration::IConfigGetter<ViewTutorialsConfiguration>> getter,
    std::shared_ptr<Configuration::IConfigurationRepository> repository)
    : getter_(std::move(getter)), repository_(std::move(repository)) {
    // Read once up front, because the subscription reports later updates and the list has to be
    // filled before the first check.
    Read();
    if (repository_) updated_ = repository_->ConfigurationUpdated().Subscribe([this] { Read(); });
}

// Replaces the whole list instead of merging into it. If the getter, the configuration or its list
// is missing, the blacklist becomes empty, even if it held names before.
void TutorialBlacklistedChecker::Read() {
    auto configuration = getter_ ? getter_->Get() : nullptr;
    blacklist_ = configuration && configuration->BlacklistedTutorials ? *configuration->BlacklistedTutorials
                                                                      : std::vector<std::string>();
}

// Compares whole names, case included: blacklisting "Intro" does not stop "Intro2". A definition
// without a name cannot be blacklisted.
bool TutorialBlacklistedChecker::IsTutorialBlacklisted(const std::string& tutorialName) {
    return !tutorialName.empty() &&
           std::find(blacklist_.begin(), blacklist_.end(), tutorialName) != blacklist_.end();
}

// Visits the definitions that have steps and are not completed, in database order. The visitor
// returns true to see the next one and false to stop, so the walk goes no further than the caller
// needs.
void TutorialRegistry::GetTutorialsThatCanStart(
    const std::function<bool(const std::shared_ptr<TutorialDefinition>&)>& visit) const {
    if (!database_) return;
    for (const auto& definition : database_->RegisteredTutorials()) {
        if (definition->steps.empty()) continue;
        if (persistence_ && persistence_->HasCompletedTutorial(definition->persistId)) continue;
        if (!visit(definition)) return;
    }
}

// The cheap and general refusals come first, and the condition is asked last, once the first
// step's view is known to be there. Completion and steps are tested here as well as in the
// registry, because TryToRunTutorialDefinition reaches this check without going through the
// registry.
bool TutorialCanRunChecker::CanRunTutorialDefinition(const TutorialDefinition& d) {
    if (blacklist_ && blacklist_->IsTutorialBlacklisted(d.name)) return false;
    if (persistence_ && persistence_->HasCompletedTutorial(d.persistId)) return false;
    if (d.steps.empty()) return false;
    // front() needs at least one step, which the line above ensures. Without a view query no
    // tutorial can run.
    if (!viewQuery_ || !viewQuery_->IsViewValid(d.steps.front().ViewName())) return false;
    if (d.tutorialConditionId.empty()) return true;
    auto condition = conditions_ ? conditions_->GetConditionById(d.tutorialConditionId) : nullptr;
    // An id that no condition is found for is treated as an error, not as a refusal. Tutorials
    // does not catch it, so it reaches whoever asked for the run.
    if (!condition)
        throw System::InvalidOperationException(
            "No TutorialCondition could be found for tutorialConditionId " + d.tutorialConditionId);
    return condition->CanRun();
}

// --- Running ---

void TutorialEvents::TutorialStarted(const TutorialDefinition& d) {
    if (!definitions_) return;
    for (const auto& handler : definitions_->GetRegisteredTutorialEventHandlers())
        handler->OnStarted(d);
}

void TutorialEvents::TutorialEnded(const TutorialDefinition& d) {
    if (!definitions_) return;
    for (const auto& handler : definitions_->GetRegisteredTutorialEventHandlers())
        handler->OnEnded(d);
}

void TutorialEvents::StepStarted(const ITutorialStep& s) {
    if (!steps_) return;
    for (const auto& handler : steps_->GetRegisteredTutorialEventHandlers())
        handler->OnStarted(s);
}

void TutorialEvents::StepEnded(const ITutorialStep& s) {
    if (!steps_) return;
    for (const auto& handler : steps_->GetRegisteredTutorialEventHandlers())
        handler->OnEnded(s);
}

// Plays the steps in order. The shared pointer is taken by value, so the routine's frame keeps the
// definition, and with it the step references used across yields, until the run is over.
Fibers::Routine TutorialRunner::Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) {
    events_->TutorialStarted(*tutorialDefinition);
    for (const auto& step : tutorialDefinition->steps) {
        events_->StepStarted(step);
        // Yielding the inner routine makes this one wait for it, so StepEnded comes after the
        // step's content has finished and before the next StepStarted.
        co_yield controller_->Run(step);
        events_->StepEnded(step);
    }
    // Calls Finalize through the subscription made in RunTutorialDefinition, so completion is
    // recorded and running_ cleared before the end is reported to the handlers.
    completed_.Raise(*tutorialDefinition);
    // Only a run that reached its end reports it: a run cut off before raises no end.
    auto events = events_;
    // The callback owns its events and definition instead of using the runner, since running_ is
    // already clear and a new run may replace runner_.
    co_yield Fibers::Fiber::OnExit{
        [events, tutorialDefinition] { events->TutorialEnded(*tutorialDefinition); }};
}

Tutorials::Tutorials(Collaborators collaborators)
    : c_(std::move(collaborators)), fiber_(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}

// Defined here, where Fibers::Fiber is a complete type, as destroying a unique_ptr to it requires.
Tutorials::~Tutorials() = default;

// Refuses while a tutorial runs, and also when there is no checker. The enabled state is not
// looked at here; both TryToRun methods test it before they call this.
bool Tutorials::CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) {
    if (running_) return false;
    return c_.canRunChecker && c_.canRunChecker->CanRunTutorialDefinition(tutorialDefinition);
}

void Tutorials::TryToRunAllTutorials() {
    if (running_ || (c_.enabledState && !c_.enabledState->IsEnabled())) return;
    if (!c_.registry) return;
    std::shared_ptr<TutorialDefinition> chosen;
    // The visitor picks the first definition that can run. If the second of three passes, it
    // returns true for the first and false for the second, and the third is not looked at. The run
    // starts after the walk, so starting a tutorial does not happen while the definitions are
    // being iterated.
    c_.registry->GetTutorialsThatCanStart([&](const std::shared_ptr<TutorialDefinition>& definition) {
        if (!CanRunTutorialDefinition(*definition)) return true;
        chosen = definition;
        return false;
    });
    if (chosen) RunTutorialDefinition(chosen);
}

void Tutorials::TryToRunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) {
    if (!tutorialDefinition || (c_.enabledState && !c_.enabledState->IsEnabled())) return;
    if (CanRunTutorialDefinition(*tutorialDefinition)) RunTutorialDefinition(tutorialDefinition);
}

// Expects a caller that has already checked the definition, since nothing is tested again here.
// The order matters: subscribe, let the model prepare, mark the run, then start it.
void Tutorials::RunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) {
    runner_ = c_.runnerFactory->CreateTutorialRunner();
    // Subscribed before the fiber starts, so a completion cannot be raised before Finalize is
    // listening.
    completed_ =
        runner_->OnTutorialCompleted().Subscribe([this](const TutorialDefinition& d) { Finalize(d); });
    // The model gets the view event handlers and data providers before the first step runs, so
    // what it registers there is in place when the content asks for it. A missing model is skipped
    // and the tutorial still runs.
    if (auto model = c_.models ? c_.models->GetModelById(tutorialDefinition->tutorialModelId) : nullptr) {
        if (c_.viewEventHandlers && c_.dataProviders)
            model->OnTutorialWillStart(*c_.viewEventHandlers, *c_.dataProviders);
    }
    // Set before Start: were the run to finish inside that call, setting it afterwards would undo
    // the clearing in Finalize and block later tutorials.
    running_ = tutorialDefinition;
    fiber_->Start(runner_->Run(tutorialDefinition));
    // With OnStart the tutorial counts as completed as soon as it has been started, even if it is
    // cut off later. OnFinish waits for Finalize, and Never records nothing in either place.
    if (tutorialDefinition->persistBehaviour == TutorialPersistBehaviour::OnStart && c_.persistence)
        c_.persistence->AddCompletedTutorial(tutorialDefinition->persistId);
}

// Called by the runner after the last step. Completion is recorded before running_ is cleared, so
// when another search is let in, a tutorial with OnFinish is already filtered out.
void Tutorials::Finalize(const TutorialDefinition& tutorialDefinition) {
    if (tutorialDefinition.persistBehaviour == TutorialPersistBehaviour::OnFinish && c_.persistence)
        c_.persistence->AddCompletedTutorial(tutorialDefinition.persistId);
    running_ = nullptr;
}

} // namespace KorvaneModules::ViewTutorials

namespace KorvaneModules::ViewTutorials {

// Builds the objects from the bottom up, since each constructor takes shared pointers to those
// made before it. The registries kept in fields are the same instances that the internal objects
// use, so what is added to them later takes part in the next run.
ViewTutorialsSystemComposer::ViewTutorialsSystemComposer(
    std::shared_ptr<ITutorialStepContentLoaderFactory> tutorialStepContentLoaderFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ITutorialViewQuery> tutorialViewQuery,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<Analytics::IAnalytics> analytics) {
    // One reporter serves both the tutorial and the step analytics handlers.
    auto reporter = std::make_shared<TutorialAnalyticsReporter>(analytics);
    tutorialDataProviderRegistry = std::make_shared<TutorialDataProviderRegistry>();
    tutorialViewEventHandlerRegistry = std::make_shared<TutorialViewEventHandlerRegistry>();
    tutorialDefinitionEventHandlerRegistry = std::make_shared<TutorialDefinitionEventHandlerRegistry>();
    tutorialDefinitionEventHandlerRegistry->AddEventHandler(
        std::make_shared<TutorialDefinitionAnalytics>(reporter));
    tutorialDefinitionEventHandlerRegistry->AddEventHandler(
        std::make_shared<TutorialViewEvents>(tutorialViewEventHandlerRegistry, tutorialViewQuery));
    tutorialStepEventHandlerRegistry = std::make_shared<TutorialStepEventHandlerRegistry>();
    tutorialStepEventHandlerRegistry->AddEventHandler(std::make_shared<TutorialStepAnalytics>(reporter));
    auto events = std::make_shared<TutorialEvents>(tutorialDefinitionEventHandlerRegistry,
                                                   tutorialStepEventHandlerRegistry);
    auto stepContentController = std::make_shared<TutorialStepContentController>(
        tutorialViewQuery, std::move(tutorialStepContentLoaderFactory), tutorialDataProviderRegistry);
    auto runnerFactory = std::make_shared<TutorialRunnerFactory>(std::move(stepContentController), events);
    tutorialModelRegistry = std::make_shared<TutorialModelRegistry>();
    // Added to the registry so that definitions that carry its id can find it;
    // GetTutorialPersistLogic makes its own instance for ids that no definition has.
    tutorialModelRegistry->AddModel(std::make_shared<DefaultTutorialModel>());
    std::weak_ptr<Korvane::IUserSettings> weakSettings = userSettings;
    // The getter is handed on to the persist logics and holds the settings weakly, so a logic does
    // not keep them alive. It returns null once they are gone.
    PersistableStateGetter state = [weakSettings]() -> std::shared_ptr<TutorialPersistableState> {
        auto settings = weakSettings.lock();
        return settings ? settings->GetSettings<TutorialPersistableState>() : nullptr;
    };
    tutorialDatabase = std::make_shared<TutorialDatabase>();
    // Needs the database and the models because the persist logic for an id is chosen by looking
    // up its definition and then that definition's model.
    tutorialPersistence =
        std::make_shared<TutorialPersistence>(state, userSettings, tutorialDatabase, tutorialModelRegistry);
    auto registry = std::make_shared<TutorialRegistry>(tutorialPersistence, tutorialDatabase);
    // Without a factory the getter is null, which the checker reads as an empty blacklist.
    auto getter = configurationGetterFactory
                      ? configurationGetterFactory->GetConfiguration<ViewTutorialsConfiguration>()
                      : nullptr;
    auto blacklist = std::make_shared<TutorialBlacklistedChecker>(getter, configurationRepository);
    tutorialConditionRegistry = std::make_shared<TutorialConditionRegistry>();
    tutorialConditionRegistry->AddCondition(std::make_shared<TutorialDisableCondition>());
    auto checker = std::make_shared<TutorialCanRunChecker>(tutorialConditionRegistry, tutorialPersistence,
                                                           tutorialViewQuery, blacklist);
    // One object is published as blocker registry and as state reader and is also given to
    // Tutorials, so the three share the same state.
    auto enabledState = std::make_shared<KorvaneModules::Tutorials::TutorialsEnabledState>();
    tutorialBlockerRegistry = enabledState;
    tutorialsEnabledStateReader = enabledState;
    // The collaborators are filled by position, so this list has to follow the order of the
    // members in Tutorials::Collaborators.
    tutorials = std::make_shared<Tutorials>(Tutorials::Collaborators{
        tutorialPersistence, runnerFactory, checker, tutorialModelRegistry, tutorialViewEventHandlerRegistry,
        tutorialDataProviderRegistry, registry, enabledState});
}

} // namespace KorvaneModules::ViewTutorials

namespace KorvaneModules::ViewTutorials {

// The listener is not kept in a field; the query's shared pointer keeps it alive, and with it the
// subscriptions to the presenter. The overlay is made once and handed to the loader factory.
ViewTutorialsForCanvasSystemComposer::ViewTutorialsForCanvasSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    auto listener = std::make_shared<ViewTutorialsViewStackEventsListener>(std::move(viewPresenter));
    tutorialViewQuery = std::make_shared<TutorialViewQuery>(listener);
    tutorialStepContentLoaderFactory =
        std::make_shared<TutorialStepContentLoaderFactory>(std::make_shared<TutorialStepContentOverlay>());
}

} // namespace KorvaneModules::ViewTutorials

namespace KorvaneModules::Tutorials {

// Describes the interfaces, registries and composers to the type registry. Names link the
// composers: the canvas composer's tutorialViewQuery and tutorialStepContentLoaderFactory fields
// match parameters of the system composer, whose tutorials field matches the parameter of the
// trigger composer. The names in Parameters are listed in the order of the constructor's
// arguments, so a change to one list has to be made in the other.
void RegisterViewTutorialsTypes(ReflectionUtilities::TypeRegistry& registry) {
    namespace VT = KorvaneModules::ViewTutorials;
    auto package = registry.Assembly("com.zarozudidado.viewtutorials");
    Configuration::RegisterConfigurationModule<VT::ViewTutorialsConfiguration>(
        package, "KorvaneModules.ViewTutorials.ViewTutorialsConfiguration", "ViewTutorialsConfiguration");
    package.Interface<ITutorials>("KorvaneModules.Tutorials.ITutorials");
    package.Interface<IViewTutorialTriggerRegistry>("KorvaneModules.Tutorials.IViewTutorialTriggerRegistry");
    package.Interface<VT::ITutorialViewQuery>("KorvaneModules.ViewTutorials.ITutorialViewQuery");
    package.Interface<VT::ITutorialStepContentLoaderFactory>(
        "KorvaneModules.ViewTutorials.ITutorialStepContentLoaderFactory");
    package.Interface<VT::ITutorialPersistence>("KorvaneModules.ViewTutorials.ITutorialPersistence");
    package.Interface<VT::ITutorialDatabase>("KorvaneModules.ViewTutorials.ITutorialDatabase");
    package.Class<VT::TutorialConditionRegistry>("KorvaneModules.ViewTutorials.TutorialConditionRegistry");
    package.Class<VT::TutorialModelRegistry>("KorvaneModules.ViewTutorials.TutorialModelRegistry");
    package.Class<VT::TutorialDataProviderRegistry>(
        "KorvaneModules.ViewTutorials.TutorialDataProviderRegistry");
    package.Class<VT::TutorialViewEventHandlerRegistry>(
        "KorvaneModules.ViewTutorials.TutorialViewEventHandlerRegistry");
    package.Class<VT::TutorialDefinitionEventHandlerRegistry>(
        "KorvaneModules.ViewTutorials.TutorialDefinitionEventHandlerRegistry");
    package.Class<VT::TutorialStepEventHandlerRegistry>(
        "KorvaneModules.ViewTutorials.TutorialStepEventHandlerRegistry");
    package
        .Class<VT::ViewTutorialsForCanvasSystemComposer>(
            "KorvaneModules.ViewTutorials.ViewTutorialsForCanvasSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("tutorialViewQuery", &VT::ViewTutorialsForCanvasSystemComposer::tutorialViewQuery)
        .Field("tutorialStepContentLoaderFactory",
               &VT::ViewTutorialsForCanvasSystemComposer::tutorialStepContentLoaderFactory);
    package.Class<VT::ViewTutorialsSystemComposer>("KorvaneModules.ViewTutorials.ViewTutorialsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<VT::ITutorialStepContentLoaderFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VT::ITutorialViewQuery>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"tutorialStepContentLoaderFactory", "configurationRepository",
                            "configurationGetterFactory", "tutorialViewQuery", "userSettings", "analytics"}})
        .Field("tutorialDefinitionEventHandlerRegistry",
               &VT::ViewTutorialsSystemComposer::tutorialDefinitionEventHandlerRegistry)
        .Field("tutorialStepEventHandlerRegistry",
               &VT::ViewTutorialsSystemComposer::tutorialStepEventHandlerRegistry)
        .Field("tutorialConditionRegistry", &VT::ViewTutorialsSystemComposer::tutorialConditionRegistry)
        .Field("tutorialBlockerRegistry", &VT::ViewTutorialsSystemComposer::tutorialBlockerRegistry)
        .Field("tutorialModelRegistry", &VT::ViewTutorialsSystemComposer::tutorialModelRegistry)
        .Field("tutorialPersistence", &VT::ViewTutorialsSystemComposer::tutorialPersistence)
        .Field("tutorials", &VT::ViewTutorialsSystemComposer::tutorials)
        .Field("tutorialDatabase", &VT::ViewTutorialsSystemComposer::tutorialDatabase)
        .Field("tutorialsEnabledStateReader", &VT::ViewTutorialsSystemComposer::tutorialsEnabledStateReader)
        .Field("tutorialViewEventHandlerRegistry",
               &VT::ViewTutorialsSystemComposer::tutorialViewEventHandlerRegistry)
        .Field("tutorialDataProviderRegistry",
               &VT::ViewTutorialsSystemComposer::tutorialDataProviderRegistry);
    package
        .Class<VT::ViewTutorialTriggerRegistrySystemComposer>(
            "KorvaneModules.ViewTutorials.ViewTutorialTriggerRegistrySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITutorials>>({.Parameters = {"tutorials"}})
        .Field("tutorialTriggerRegistry",
               &VT::ViewTutorialTriggerRegistrySystemComposer::tutorialTriggerRegistry);
}

} // namespace KorvaneModules::Tutorials
